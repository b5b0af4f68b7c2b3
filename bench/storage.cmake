zevrin_add_bench(NAME bench_vault_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_vault_store.cpp
                 LIBS zevrin_state zevrin_bench_support)
