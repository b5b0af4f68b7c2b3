zevrin_add_fuzzer(NAME fuzz_backup_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/backup_reader_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/backup_reader)
