// The swap's mark read from its text: a mark of ours reads back as written,
// and a text that is not one (another header, a line missing, a name that is
// a path or not of its kind) reads as nothing.
#include <gtest/gtest.h>

#include <string>

#include "durable/diario.h"
#include "durable/intercambio.h"

namespace {

using tarvelo::Marcadeintercambio;

TEST(Leertextodemarca, UnaMarcaNuestraSeLeeComoSeEscribio) {
  // The second field, the new files' folder, is empty exactly when the third, the new names, is.
  // The old names may be empty in either case, and mat1.dat may stand in both lists, since a
  // repeat counts only within one list.
  const Marcadeintercambio marcas[] = {
      {".tarvelo-apartado-abc123", ".tarvelo-def456", {"mat1.dat", "acma\u00F1ana.dat"},
       {"mat1.dat", "mat7.dat", tarvelo::kArchivodiario}},
      {".tarvelo-apartado-Zz9Yy8", "", {}, {"mat1.dat"}},
      {".tarvelo-apartado-abc123", ".tarvelo-def456", {"mat1.dat"}, {}},
      {".tarvelo-apartado-abc123", "", {}, {}},
  };
  for (const Marcadeintercambio& m : marcas) {
    const std::string texto = tarvelo::Textodemarca(m);
    const auto leida = tarvelo::Leertextodemarca(texto);
    // Stops the test here, as the next line dereferences the result.
    ASSERT_TRUE(leida) << texto;
    EXPECT_EQ(*leida, m) << texto;
  }
  // The round trip alone would still pass if writer and reader changed their format together, so
  // the text itself is pinned. The first empty line is the absent new folder, the second ends the
  // empty list of new names, and the old names follow.
  EXPECT_EQ(tarvelo::Textodemarca(marcas[1]), "tarvelo-intercambio 2\n.tarvelo-apartado-Zz9Yy8\n\n\nmat1.dat\n");
}

TEST(Leertextodemarca, UnTextoQueNoEsUnaMarcaNuestraNoSeLee) {
  const std::string h = "tarvelo-intercambio 2\n";
  // Ends its own line, so in h + a + "\n\n" the first break is an empty new folder and the second
  // the separator.
  const std::string a = ".tarvelo-apartado-abc123\n";
  // The near misses keep the rest well formed: "ab.dat" and "def-45" have the right six characters
  // but a sign among them, 253 letters plus ".dat" make 257 bytes, and the repeated old name is
  // not next to its twin.
  const std::pair<const char*, std::string> casos[] = {
      {"nada", ""},
      {"la cabecera sola", h},
      {"otra cabecera", "tarvelo-intercambio 1\n" + a + "\n\n"},
      {"sin la línea vacía", h + a + ".tarvelo-def456\nmat1.dat\n"},
      {"sin el último fin de línea", h + a + "\n\nmat1.dat"},
      {"fines de línea de otro sistema", h + ".tarvelo-apartado-abc123\r\n\n\n"},
      {"la carpeta de los viejos sin su prefijo", h + ".tarvelo-abc123\n\n\n"},
      {"la carpeta de los viejos como ruta", h + ".tarvelo-apartado-abc/123\n\n\n"},
      {"la carpeta de los nuevos con cinco letras", h + a + ".tarvelo-def45\nmat1.dat\n\n"},
      {"la carpeta de los nuevos con un signo", h + a + ".tarvelo-def-45\nmat1.dat\n\n"},
      {"nuevos sin su carpeta", h + a + "\nmat1.dat\n\n"},
      {"un nuevo que no es .dat", h + a + ".tarvelo-def456\nnota.txt\n\n"},
      {"un nuevo como ruta", h + a + ".tarvelo-def456\n../mat1.dat\n\n"},
      {"un nuevo con un tabulador", h + a + ".tarvelo-def456\nmat\t1.dat\n\n"},
      {"un viejo que no es del conjunto", h + a + "\n\nnota.txt\n"},
      {"un viejo vacío", h + a + "\n\nmat1.dat\n\n"},
      {"un viejo de más de 255 bytes", h + a + "\n\n" + std::string(253, 'm') + ".dat\n"},
      {"la carpeta de los viejos con siete letras", h + ".tarvelo-apartado-abc1234\n\n\n"},
      {"la carpeta de los viejos con un punto", h + ".tarvelo-apartado-ab.dat\n\n\n"},
      {"un nuevo dos veces", h + a + ".tarvelo-def456\nmat1.dat\nmat1.dat\n\n"},
      {"un viejo dos veces", h + a + "\n\nmat1.dat\nindice.dat\nmat1.dat\n"},
  };
  for (const auto& [que, texto] : casos) EXPECT_FALSE(tarvelo::Leertextodemarca(texto)) << que;
}

}  // namespace
