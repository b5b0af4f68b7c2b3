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
if(ZEVRIN_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch only the batch file is the "main file", so GCC takes every helper type in an
    # anonymous namespace of the sources it includes for one of a header, and warns where a
    # coroutine frame holds one. The sources are the same as in a normal build, which has the check.
    target_compile_options(zevrin_flags INTERFACE -Wno-subobject-linkage)
endif()
if(ZEVRIN_WERROR)
    target_compile_options(zevrin_flags INTERFACE -Werror)
endif()
if(ZEVRIN_SANITIZE)
    target_compile_options(zevrin_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
    target_link_options(zevrin_flags INTERFACE -fsanitize=address,undefined)
    # Qt 6.4 binds a reference to the null "QPrivateSignal" argument when a private signal (a
    # timer's timeout, a socket's) reaches a functor that takes every argument of the signal, as
    # generic signal waiters do (qobjectdefs_impl.h). The reference is never read; the null-pointer
    # check is left out for that, and a real null dereference still stops the run under ASan.
    target_compile_options(zevrin_flags INTERFACE -fno-sanitize=null)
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
