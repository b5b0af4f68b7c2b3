zevrin_add_bench(NAME bench_entry_query SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_entry_query.cpp
                 LIBS zevrin_state zevrin_bench_support)
