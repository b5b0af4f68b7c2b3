zevrin_add_fuzzer(NAME fuzz_envelope SOURCES ${CMAKE_CURRENT_LIST_DIR}/envelope_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/envelope)
