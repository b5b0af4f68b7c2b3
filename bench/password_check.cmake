zevrin_add_bench(NAME bench_password_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/password_check_bench.cpp
                 LIBS zevrin_state zevrin_bench_support)
