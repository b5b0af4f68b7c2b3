zevrin_add_bench(NAME bench_vault_controller SOURCES ${CMAKE_CURRENT_LIST_DIR}/vault_controller_bench.cpp
                 LIBS zevrin_core zevrin_bench_support)
