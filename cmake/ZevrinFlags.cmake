# One set of compile flags shared by every target of the project.
add_library(zevrin_flags INTERFACE)
target_compile_features(zevrin_flags INTERFACE cxx_std_20)
target_compile_options(zevrin_flags INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(zevrin_flags INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_KEYWORDS
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)
if(ZEVRIN_WERROR)
    target_compile_options(zevrin_flags INTERFACE -Werror)
endif()
if(ZEVRIN_SANITIZE)
    target_compile_options(zevrin_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
    target_link_options(zevrin_flags INTERFACE -fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # clang 14 cannot place the function-type check's data in front of coroutine parts it
        # moves to other sections ("Cannot represent a difference across sections"). That one
        # check is left out; every other undefined-behaviour check stays.
        target_compile_options(zevrin_flags INTERFACE -fno-sanitize=function)
    endif()
endif()
if(ZEVRIN_FUZZ)
    # Coverage counters in the libraries too, not only in the fuzz entry points: without them
    # libFuzzer cannot see which parser branches an input reached.
    target_compile_options(zevrin_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
