zevrin_add_fuzzer(NAME fuzz_cloud_replies SOURCES ${CMAKE_CURRENT_LIST_DIR}/cloud_replies_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/cloud_replies)
