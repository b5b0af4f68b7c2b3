zevrin_add_bench(NAME bench_schedule SOURCES ${CMAKE_CURRENT_LIST_DIR}/schedule_bench.cpp LIBS zevrin_state zevrin_platform)
