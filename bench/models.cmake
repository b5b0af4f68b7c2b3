# Realistic test data shared by every benchmark that needs a filled vault.
add_library(zevrin_bench_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/support/realistic_vault.cpp ${CMAKE_CURRENT_LIST_DIR}/support/realistic_vault.h)
target_include_directories(zevrin_bench_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zevrin_bench_support PUBLIC zevrin_flags zevrin_state)

zevrin_add_bench(NAME bench_vault_json SOURCES ${CMAKE_CURRENT_LIST_DIR}/vault_json_bench.cpp
                 LIBS zevrin_bench_support nlohmann_json::nlohmann_json simdjson::simdjson)
