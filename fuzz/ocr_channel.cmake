zevrin_add_fuzzer(NAME fuzz_ocr_channel SOURCES ${CMAKE_CURRENT_LIST_DIR}/ocr_channel_fuzzer.cpp LIBS zevrin_core
                  CORPUS corpus/ocr_channel)
