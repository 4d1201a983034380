// The journal's decoder on journals made to be wrong: each takes a change of
// ours and spoils one thing, in the change (a write past the file's end, a
// position below zero or beyond any file, bytes before of the wrong length,
// sizes that do not follow one another, a name that is a path) or in its
// bytes (a length or a count past the end, bytes after the change). Every
// one is refused; the change itself, and its commit record torn anywhere,
// read back as written.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "durable/diario.h"

namespace {

using tarvelo::Escrituraenlugar;
using tarvelo::Transaccion;

std::vector<unsigned char> B(std::string_view s) { return {s.begin(), s.end()}; }

// Two writes into "mat1.dat" (4 bytes over 10, then 3 more at its end) and
// the cut of "acmañana.dat", a timetable it voids and an index it writes, in
// the set of an identity.
const std::string kIdentidad = "0123456789abcdef0123456789abcdef";
Transaccion Cambio() {
  Transaccion t;
  t.identidad = kIdentidad;
  t.escrituras = {{"mat1.dat", false, 4, 10, B("efgh"), B("EFGH")},
                  {"mat1.dat", false, 10, 10, {}, B("klm")},
                  {"acma\u00F1ana.dat", true, 0, 3, B("xyz"), {}}};
  t.borrados = {{"tarvelo1.dat", {true, false, 216, 12345}}};
  t.reemplazo = tarvelo::Reemplazodearchivo{"indice.dat", "el arbol"};
  return t;
}

// The check sum the journal's last eight bytes hold, of the bytes before.
std::string Consuma(const std::string& cuerpo) {
  return cuerpo + tarvelo::Confirmaciondediario(cuerpo).substr(8);
}

TEST(Decodificardiario, UnCambioNuestroSeLeeComoSeEscribioConOSinSuConfirmacion) {
  const Transaccion t = Cambio();
  const std::string diario = tarvelo::Codificardiario(t);
  const std::string confirmacion = tarvelo::Confirmaciondediario(diario);
  ASSERT_EQ(confirmacion.size(), 16u);
  // Every part of the commit record a power cut may leave, and zeros where
  // the size grew but the bytes did not come: not committed.
  std::vector<std::pair<std::string, bool>> casos = {{diario + confirmacion, true},
                                                     {diario + std::string(16, '\0'), false}};
  for (std::size_t n = 0; n < confirmacion.size(); ++n) casos.push_back({diario + confirmacion.substr(0, n), false});
  for (const auto& [bytes, confirmado] : casos) {
    const auto leido = tarvelo::Decodificardiario(bytes);
    ASSERT_TRUE(leido) << bytes.size();
    EXPECT_EQ(leido->transaccion, t);
    EXPECT_EQ(leido->confirmado, confirmado) << bytes.size();
  }
}

TEST(Decodificardiario, UnCambioQueNoEsNuestroSeRechaza) {
  struct Caso {
    const char* que;
    std::function<void(Transaccion&)> estropear;
  };
  const Caso casos[] = {
      {"una escritura tras el final del archivo (un hueco)",
       [](Transaccion& t) { t.escrituras[1].posicion = 11, t.escrituras[1].tamanoanterior = 10; }},
      {"una posición bajo cero", [](Transaccion& t) { t.escrituras[0].posicion = -1; }},
      {"un tamaño bajo cero", [](Transaccion& t) { t.escrituras[2].tamanoanterior = -3; }},
      {"una posición más allá de cualquier archivo",
       [](Transaccion& t) {
         const std::int64_t lejos = (std::int64_t(1) << 56) + 1;
         t.escrituras.push_back({"otro.dat", false, lejos, lejos, {}, B("x")});
       }},
      {"bytes de antes de menos", [](Transaccion& t) { t.escrituras[0].antes.pop_back(); }},
      {"bytes de antes de más", [](Transaccion& t) { t.escrituras[0].antes.push_back('i'); }},
      {"antes al final del archivo", [](Transaccion& t) { t.escrituras[1].antes = B("k"); }},
      {"una escritura sin bytes", [](Transaccion& t) { t.escrituras[0].despues.clear(), t.escrituras[0].antes.clear(); }},
      {"un vaciado con bytes después", [](Transaccion& t) { t.escrituras[2].despues = B("a"); }},
      {"un vaciado que no cubre el archivo", [](Transaccion& t) { t.escrituras[2].antes = B("xy"); }},
      {"un vaciado en otra posición", [](Transaccion& t) { t.escrituras[2].posicion = 1; }},
      {"una escritura sobre un tamaño que la anterior no deja",
       [](Transaccion& t) { t.escrituras[1].posicion = t.escrituras[1].tamanoanterior = 11; }},
      {"un nombre con barra", [](Transaccion& t) { t.escrituras[0].archivo = "../mat1.dat"; }},
      {"un nombre vacío", [](Transaccion& t) { t.escrituras[2].archivo = ""; }},
      {"el diario mismo", [](Transaccion& t) { t.escrituras[2].archivo = tarvelo::kArchivodiario; }},
      {"un nombre con un nulo", [](Transaccion& t) { t.escrituras[2].archivo = std::string("a\0b", 3); }},
      {"un borrado de ..", [](Transaccion& t) { t.borrados[0].archivo = ".."; }},
      {"un reemplazo con barra", [](Transaccion& t) { t.reemplazo->archivo = "sub/indice.dat"; }},
      {"una identidad más larga que las nuestras", [](Transaccion& t) { t.identidad = std::string(65, 'a'); }},
  };
  for (const Caso& c : casos) {
    Transaccion t = Cambio();
    c.estropear(t);
    const std::string diario = tarvelo::Codificardiario(t);
    EXPECT_FALSE(tarvelo::Decodificardiario(diario)) << c.que;
    EXPECT_FALSE(tarvelo::Decodificardiario(diario + tarvelo::Confirmaciondediario(diario))) << c.que;
  }
}

TEST(Decodificardiario, UnosBytesQueNoSonUnCambioEnteroSeRechazan) {
  const std::string diario = tarvelo::Codificardiario(Cambio());
  const std::string cuerpo = diario.substr(0, diario.size() - 8);
  const std::string confirmado = diario + tarvelo::Confirmaciondediario(diario);
  // The count: after the signature, the version and the identity (its
  // length and its bytes); the first name's length after the count.
  const std::size_t kCuenta = 20 + kIdentidad.size();
  const std::size_t kLargo = kCuenta + 4;
  const auto largo = [&](std::uint64_t n) {
    std::string b = cuerpo;
    for (int i = 0; i < 8; ++i) b[kLargo + std::size_t(i)] = char((n >> (8 * i)) & 0xFF);
    return Consuma(b);
  };
  std::string cuenta = cuerpo;
  for (int i = 0; i < 4; ++i) cuenta[kCuenta + std::size_t(i)] = '\xFF';
  std::string version = cuerpo;
  version[8] = 2;
  // The format before identities: version 3, no identity after it.
  std::string sinidentidad = cuerpo;
  sinidentidad[8] = 3;
  sinidentidad.erase(12, 8 + kIdentidad.size());
  std::string identidadlarga = cuerpo;
  identidadlarga[12] = char(200);
  std::string volteado = diario;
  volteado[diario.size() / 2] ^= 1;
  const std::pair<const char*, std::string> casos[] = {
      {"nada", ""},
      {"la firma sola", "TVDIARIO"},
      {"cortado un byte", diario.substr(0, diario.size() - 1)},
      {"sin su suma", cuerpo},
      {"un byte cambiado", volteado},
      {"otra versión", Consuma(version)},
      {"la versión sin identidad", Consuma(sinidentidad)},
      {"un largo de identidad que no es el suyo", Consuma(identidadlarga)},
      {"una cuenta de escrituras que no cabe", Consuma(cuenta)},
      {"un largo que pasa del final", largo(cuerpo.size())},
      {"un largo que da la vuelta", largo(~std::uint64_t(0))},
      {"un largo que llega a la suma", largo(cuerpo.size() - kLargo - 8)},
      {"un byte tras la confirmación", confirmado + "x"},
      {"más bytes que una confirmación", diario + std::string(17, '\0')},
      {"dos confirmaciones", confirmado + tarvelo::Confirmaciondediario(diario)},
  };
  for (const auto& [que, bytes] : casos) EXPECT_FALSE(tarvelo::Decodificardiario(bytes)) << que;
}

// A length is held against what is left of the journal after it, never
// against the whole: each of a change's lengths made one byte, and then a
// few bytes, longer than what follows it (still shorter than the whole
// journal, whose check sum is made right again) is refused. The journal is
// given as the start of a longer buffer of zeros, so that a read past its
// end, which must never happen, finds the same bytes every run.
TEST(Decodificardiario, UnLargoQuePasaDeLoQueQuedaSeRechaza) {
  const std::string diario = tarvelo::Codificardiario(Cambio());
  const std::string cuerpo = diario.substr(0, diario.size() - 8);
  // Each field by the bytes it holds: its length is the 8 bytes before them.
  const char* const campos[] = {"mat1.dat", "efgh", "EFGH", "klm", "acma\u00F1ana.dat", "xyz",
                                "tarvelo1.dat", "indice.dat", "el arbol"};
  for (const char* campo : campos)
    for (std::uint64_t demas : {1, 2, 9, 15}) {
      const std::size_t donde = cuerpo.find(campo);
      ASSERT_NE(donde, std::string::npos) << campo;
      ASSERT_GE(donde, 16u + 8u) << campo;
      const std::size_t largo = donde - 8;
      // What the decoder has left once it has read the length: up to the
      // end of the journal, its check sum included.
      const std::uint64_t queda = diario.size() - donde;
      const std::uint64_t n = queda + demas;
      ASSERT_LT(n, diario.size() - 8) << campo;  // shorter than the whole all the same
      std::string b = cuerpo;
      for (int i = 0; i < 8; ++i) b[largo + std::size_t(i)] = char((n >> (8 * i)) & 0xFF);
      const std::string malo = Consuma(b);
      const std::string bufer = malo + std::string(64, '\0');
      std::optional<tarvelo::Diarioleido> leido;
      EXPECT_NO_THROW(leido = tarvelo::Decodificardiario(std::string_view(bufer).substr(0, malo.size())))
          << campo << " +" << demas;
      EXPECT_FALSE(leido) << campo << " +" << demas;
    }
}

}  // namespace
