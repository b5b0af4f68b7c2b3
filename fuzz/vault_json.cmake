zevrin_add_fuzzer(NAME fuzz_vault_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/vault_json_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/vault_json)
