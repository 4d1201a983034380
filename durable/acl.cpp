/*
 * Writes and reads the bytes of an access ACL directly, with no ACL library: one helper appends
 * numbers low byte first, the other reads them back, and nothing is kept between calls.
 */
#include "durable/acl.h"

#include <cstdint>
#include <optional>

namespace tarvelo {
namespace {

constexpr std::uint32_t kVersion = 2;
constexpr std::uint16_t kPropietario = 0x01;  // ACL_USER_OBJ
constexpr std::uint16_t kGrupo = 0x04;        // ACL_GROUP_OBJ
constexpr std::uint16_t kMascara = 0x10;      // ACL_MASK
constexpr std::uint16_t kOtros = 0x20;        // ACL_OTHER
constexpr std::uint32_t kSinid = 0xFFFFFFFF;  // ACL_UNDEFINED_ID
constexpr std::size_t kCabecera = 4, kEntrada = 8;

void Poner(std::string& b, std::uint64_t valor, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(char((valor >> (8 * i)) & 0xFF));
}

// The caller checks the bounds: `donde + bytes` must not pass the end of `b`.
std::uint32_t Tomar(std::string_view b, std::size_t donde, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[donde + std::size_t(i)]);
  return v;
}

}  // namespace

std::string Aclminima(mode_t modo) {
  std::string b;
  Poner(b, kVersion, 4);
  // Ascending tag order, as the kernel requires; with no named users or groups, no mask is needed.
  // Mode 0640 gives bits 6, 4 and 0, in 28 bytes.
  for (const auto& [etiqueta, bits] : {std::pair{kPropietario, (modo >> 6) & 7}, std::pair{kGrupo, (modo >> 3) & 7},
                                       std::pair{kOtros, modo & 7}}) {
    Poner(b, etiqueta, 2);
    Poner(b, bits, 2);
    Poner(b, kSinid, 4);
  }
  return b;
}

mode_t Modosinacl(mode_t modo, std::string_view acl) {
  // The set-id and sticky bits go too, not just the group's.
  const mode_t resto = modo & 0707;
  // Bytes the system gave, but read as any file's: nothing is trusted.
  if (acl.size() < kCabecera || (acl.size() - kCabecera) % kEntrada != 0 || Tomar(acl, 0, 4) != kVersion)
    return resto;
  std::optional<mode_t> grupo, mascara;
  for (std::size_t i = kCabecera; i < acl.size(); i += kEntrada) {
    const std::uint32_t etiqueta = Tomar(acl, i, 2);
    const mode_t bits = mode_t(Tomar(acl, i + 2, 2) & 7);
    if (etiqueta == kGrupo) grupo = bits;
    if (etiqueta == kMascara) mascara = bits;
  }
  if (!grupo) return resto;
  // Without a mask entry, 7 leaves the group's bits whole. Mode 0660 with group entry 4 and mask 6
  // gives 0640.
  return resto | ((*grupo & mascara.value_or(7)) << 3);
}

}  // namespace tarvelo
