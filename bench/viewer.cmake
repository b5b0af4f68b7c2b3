if(ZEVRIN_BUILD_UI AND NOT WIN32)
    # Text recognition of a page and the viewer's memory for a large PDF (needs the offscreen
    # Qt platform: QT_QPA_PLATFORM=offscreen).
    add_executable(bench_viewer ${CMAKE_CURRENT_LIST_DIR}/viewer_bench.cpp)
    target_link_libraries(bench_viewer PRIVATE zevrin_flags benchmark::benchmark zevrin_app)
endif()
