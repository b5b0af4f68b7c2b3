zevrin_add_fuzzer(NAME fuzz_keyfile SOURCES keyfile_fuzzer.cpp LIBS zevrin_core CORPUS corpus/keyfile)
