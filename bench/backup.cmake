zevrin_add_bench(NAME bench_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/backup_bench.cpp
                 LIBS zevrin_state zevrin_bench_support)
