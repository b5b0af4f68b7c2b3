zevrin_add_fuzzer(NAME fuzz_export_importer SOURCES ${CMAKE_CURRENT_LIST_DIR}/export_importer_fuzzer.cpp
                  LIBS zevrin_core CORPUS corpus/export_importer)
