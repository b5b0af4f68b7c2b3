zevrin_add_fuzzer(NAME fuzz_csv_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/csv_reader_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/csv_reader)
