// A fuzz target's entry point: the replay compiles it as Objetivo_muestra,
// the fuzz build as LLVMFuzzerTestOneInput. Only the second is exported.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
  return datos && largo > 0 ? 0 : 0;
}

#ifndef LLVMFuzzerTestOneInput
static_assert(sizeof(LLVMFuzzerTestOneInput(nullptr, 0)) > 0);
#endif
