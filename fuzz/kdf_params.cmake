zevrin_add_fuzzer(NAME fuzz_kdf_params SOURCES ${CMAKE_CURRENT_LIST_DIR}/kdf_params_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/kdf_params)
