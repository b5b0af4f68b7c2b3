zevrin_add_bench(NAME bench_crypto SOURCES ${CMAKE_CURRENT_LIST_DIR}/crypto_bench.cpp LIBS zevrin_state)
