zevrin_add_fuzzer(NAME fuzz_pasquet_request SOURCES ${CMAKE_CURRENT_LIST_DIR}/pasquet_request_fuzzer.cpp
                  LIBS zevrin_core CORPUS corpus/pasquet_request)
