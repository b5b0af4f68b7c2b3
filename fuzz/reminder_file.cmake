zevrin_add_fuzzer(NAME fuzz_reminder_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/reminder_file_fuzzer.cpp
                  LIBS zevrin_core CORPUS corpus/reminder_file)
