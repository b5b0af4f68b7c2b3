if(ZEVRIN_BUILD_UI)
    zevrin_add_bench(NAME bench_memo_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/memo_list_bench.cpp
                     LIBS zevrin_app zevrin_bench_support)
endif()
