zevrin_add_bench(NAME bench_vault_controller SOURCES ${CMAKE_CURRENT_LIST_DIR}/vault_controller_bench.cpp
                 LIBS zevrin_state zevrin_bench_support)
# Not a benchmark: writes a realistic data folder to measure zevrin-cli and the program from outside.
zevrin_add_bench(NAME make_bench_vault SOURCES ${CMAKE_CURRENT_LIST_DIR}/make_bench_vault.cpp
                 LIBS zevrin_state zevrin_bench_support)
