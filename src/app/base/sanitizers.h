#pragma once

// ZEVRIN_ADDRESS_SANITIZER is defined when AddressSanitizer replaces the allocator in this build:
// the allocator's own switches (freed-memory clearing, fresh pages for large arrays) do not
// exist then, and freed blocks sit in the sanitizer's quarantine. GCC and clang say it differently.
#if defined(__SANITIZE_ADDRESS__)
#define ZEVRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEVRIN_ADDRESS_SANITIZER 1
#endif
#endif
