// A look at a name with its three answers, the working set's identity, and
// the journal that carries it: a journal is ended only over the set it was
// written for; one found beside another set's files is set aside, and one
// that cannot be told apart (the identity unreadable) stops the start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <string>
#include <vector>

#include "durable/diario.h"
#include "durable/es.h"
#include "durable/identidad.h"
#include "durable/mirada.h"
#include "durable/reemplazo.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace {

using tarvelo::Pendiente;
using tarvelo::Transaccion;
using tarvelo::sistema::Llamada;

std::vector<unsigned char> B(std::string_view s) { return {s.begin(), s.end()}; }

// A call made on a path that ends in `nombre`.
bool Sobre(const Llamada& l, std::string_view llamada, const std::string& nombre) {
  return llamada == l.nombre && l.ruta && std::string_view(l.ruta).ends_with("/" + nombre);
}

class Identidades : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    carpeta = entorno.Raiz() + "/datos/";
    ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
    prueba::Escribirtexto(carpeta + "a.dat", "abcdef");
    prueba::Escribirtexto(carpeta + "t.dat", "el tarvelo");
  }
  // "XY" over "cd" in a.dat, "t.dat" voided.
  Transaccion Cambio(const std::string& identidad) {
    Transaccion t;
    t.identidad = identidad;
    t.escrituras = {{"a.dat", false, 2, 6, B("cd"), B("XY")}};
    t.borrados = {{"t.dat", {}}};
    return t;
  }
  // The journal of that change left in the folder, its writes made or not.
  void Dejardiario(const std::string& identidad, bool confirmado) {
    const std::string d = tarvelo::Codificardiario(Cambio(identidad));
    prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, confirmado ? d + tarvelo::Confirmaciondediario(d) : d);
  }
  std::string Texto(const std::string& nombre) {
    const std::vector<unsigned char> b = prueba::Leerbytes(carpeta + nombre);
    return {b.begin(), b.end()};
  }
  std::string carpeta;
};

TEST_F(Identidades, UnaMiradaSoloDaPorAusenteLoQueNoEsta) {
  ASSERT_EQ(mkdir((carpeta + "c").c_str(), 0700), 0);
  EXPECT_TRUE(tarvelo::Mirar(carpeta + "a.dat").Esregular());
  // A file looked at through a "/" is still the file, never ENOTDIR.
  EXPECT_TRUE(tarvelo::Mirar(carpeta + "a.dat/").Esregular());
  EXPECT_TRUE(tarvelo::Mirar(carpeta + "c/").Escarpeta());
  EXPECT_TRUE(tarvelo::Mirar(carpeta + "no.dat").Falta());
  EXPECT_TRUE(tarvelo::Mirar("relativo.dat").Falta());
  // A path through a file is no absence: it says nothing of the entry.
  const tarvelo::Mirada atraves = tarvelo::Mirar(carpeta + "a.dat/x");
  EXPECT_TRUE(atraves.Fallida());
  EXPECT_EQ(atraves.error, ENOTDIR);
  ASSERT_EQ(symlink("no-hay", (carpeta + "enlace").c_str()), 0);
  EXPECT_TRUE(tarvelo::Mirar(carpeta + "enlace").Hay());
  EXPECT_TRUE(tarvelo::Mirarsiguiendo(carpeta + "enlace").Falta());
  prueba::Vigilanciacon disco([](Llamada& l) {
    const std::string_view n = l.nombre;
    return n == "lstat" || n == "stat" ? EIO : 0;
  });
  for (const tarvelo::Mirada& m : {tarvelo::Mirar(carpeta + "a.dat"), tarvelo::Mirarsiguiendo(carpeta + "no.dat")}) {
    EXPECT_TRUE(m.Fallida());
    EXPECT_EQ(m.error, EIO);
    EXPECT_FALSE(m.Esregular());
    EXPECT_FALSE(m.Escarpeta());
  }
}

// A set without an identity gets one before its first journal: its bytes
// synced, then its name, then the folder; a second asks for nothing new.
TEST_F(Identidades, UnConjuntoSinIdentidadRecibeUnaDuraderaYSiempreLaMisma) {
  EXPECT_EQ(tarvelo::Leeridentidad(carpeta).estado, tarvelo::Identidad::Estado::ninguna);
  std::vector<std::string> hechas;
  std::string valor;
  {
    prueba::Vigilanciacon registro({}, [&](const Llamada& l) {
      if (l.cambia) hechas.push_back(l.nombre);
    });
    ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, valor), 0);
  }
  ASSERT_EQ(valor.size(), 32u);
  EXPECT_EQ(valor.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Texto(tarvelo::kIdentidaddeconjunto), tarvelo::Textodeidentidad(valor));
  EXPECT_EQ(prueba::Permisos(carpeta + tarvelo::kIdentidaddeconjunto), 0600u);
  const auto antes = [&](const std::string& a, const std::string& b) {
    const auto ia = std::find(hechas.begin(), hechas.end(), a), ib = std::find(hechas.begin(), hechas.end(), b);
    return ia != hechas.end() && ib != hechas.end() && ia < ib;
  };
  EXPECT_TRUE(antes("fdatasync", "rename") || antes("fdatasync", "renameat2") || antes("fdatasync", "linkat"));
  ASSERT_FALSE(hechas.empty());
  EXPECT_EQ(hechas.back(), "fsync-carpeta");
  const tarvelo::Identidad leida = tarvelo::Leeridentidad(carpeta);
  EXPECT_TRUE(leida.Hay());
  EXPECT_EQ(leida.valor, valor);
  hechas.clear();
  std::string otra;
  {
    prueba::Vigilanciacon registro({}, [&](const Llamada& l) {
      if (l.cambia) hechas.push_back(l.nombre);
    });
    ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, otra), 0);
  }
  EXPECT_EQ(otra, valor);
  EXPECT_TRUE(hechas.empty());
  // Another folder gets another.
  const std::string otracarpeta = entorno.Raiz() + "/otra/";
  ASSERT_EQ(mkdir(otracarpeta.c_str(), 0700), 0);
  ASSERT_EQ(tarvelo::Asegurarididentidad(otracarpeta, otra), 0);
  EXPECT_NE(otra, valor);
}

// Bytes that are not an identity of ours are none, and a set given one
// replaces them; what cannot be read is not known to be none, and nothing
// is written over it.
TEST_F(Identidades, LoQueNoEsUnaIdentidadNoLoEsYLoQueNoSeLeeNoSeSabe) {
  const std::string ruta = carpeta + tarvelo::kIdentidaddeconjunto;
  const std::string buena = tarvelo::Textodeidentidad(std::string(32, 'a'));
  for (const std::string& bytes : {std::string("basura\n"), buena.substr(0, buena.size() - 1), buena + "x",
                                   tarvelo::Textodeidentidad(std::string(32, 'A')),
                                   tarvelo::Textodeidentidad(std::string(31, 'a'))}) {
    prueba::Escribirtexto(ruta, bytes);
    EXPECT_EQ(tarvelo::Leeridentidad(carpeta).estado, tarvelo::Identidad::Estado::ninguna) << bytes;
  }
  std::string valor;
  ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, valor), 0);
  EXPECT_EQ(Texto(tarvelo::kIdentidaddeconjunto), tarvelo::Textodeidentidad(valor));
  for (const char* llamada : {"open", "read"}) {
    int abierto = -1;
    std::vector<std::string> hechas;
    prueba::Vigilanciacon disco(
        [&](Llamada& l) {
          if (std::string_view(llamada) == "open") return Sobre(l, "open", tarvelo::kIdentidaddeconjunto) ? EIO : 0;
          return std::string_view(l.nombre) == "read" && l.fd == abierto ? EIO : 0;
        },
        [&](const Llamada& l) {
          if (Sobre(l, "open", tarvelo::kIdentidaddeconjunto) && l.resultado >= 0) abierto = int(l.resultado);
          if (l.cambia) hechas.push_back(l.nombre);
        });
    const tarvelo::Identidad leida = tarvelo::Leeridentidad(carpeta);
    EXPECT_TRUE(leida.Fallida()) << llamada;
    EXPECT_EQ(leida.error, EIO) << llamada;
    std::string otra;
    EXPECT_EQ(tarvelo::Asegurarididentidad(carpeta, otra), EIO) << llamada;
    EXPECT_TRUE(hechas.empty()) << llamada;
  }
  EXPECT_EQ(Texto(tarvelo::kIdentidaddeconjunto), tarvelo::Textodeidentidad(valor));
}

// The journal is ended over its own set; beside another set's files, or a
// folder with no identity, it is set aside, never redone or undone there,
// and nothing else is touched; an identity that cannot be read stops the
// start, naming it, the journal kept for the next.
TEST_F(Identidades, UnDiarioSoloSeTerminaSobreSuConjunto) {
  std::string propia;
  ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, propia), 0);
  for (bool confirmado : {false, true}) {
    prueba::Escribirtexto(carpeta + "a.dat", confirmado ? "abcdef" : "abXYef");
    prueba::Escribirtexto(carpeta + "t.dat", "el tarvelo");
    Dejardiario(propia, confirmado);
    const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
    EXPECT_EQ(r.estado, confirmado ? Pendiente::terminado : Pendiente::sinhacer);
    EXPECT_EQ(Texto("a.dat"), confirmado ? "abXYef" : "abcdef");
    EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
  }
  const std::string otra(32, '7');
  const std::string apartado = carpeta + tarvelo::kPrefijodiarioapartado + "1";
  for (bool conidentidad : {true, false}) {
    if (!conidentidad) {
      ASSERT_EQ(unlink((carpeta + tarvelo::kIdentidaddeconjunto).c_str()), 0);
    }
    for (bool confirmado : {false, true}) {
      prueba::Escribirtexto(carpeta + "a.dat", "abcdef");
      prueba::Escribirtexto(carpeta + "t.dat", "el tarvelo");
      Dejardiario(otra, confirmado);
      const std::string diario = Texto(tarvelo::kArchivodiario);
      const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
      EXPECT_EQ(r.estado, Pendiente::otroconjunto) << conidentidad << confirmado;
      EXPECT_EQ(r.apartado, apartado);
      EXPECT_EQ(Texto("a.dat"), "abcdef");
      EXPECT_EQ(Texto("t.dat"), "el tarvelo");
      EXPECT_EQ(Texto(tarvelo::kPrefijodiarioapartado + std::string("1")), diario);
      EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
      ASSERT_EQ(unlink(apartado.c_str()), 0);
    }
  }
  // The identity that cannot be read: nothing is decided.
  ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, propia), 0);
  Dejardiario(propia, true);
  {
    prueba::Vigilanciacon disco(
        [](Llamada& l) { return Sobre(l, "open", tarvelo::kIdentidaddeconjunto) ? EIO : 0; });
    const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
    EXPECT_EQ(r.estado, Pendiente::fallido);
    EXPECT_EQ(r.error, EIO);
    EXPECT_TRUE(r.sinleer);
    EXPECT_EQ(r.archivo, carpeta + tarvelo::kIdentidaddeconjunto);
  }
  EXPECT_TRUE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
  EXPECT_EQ(Texto("a.dat"), "abcdef");
  EXPECT_EQ(tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"}).estado, Pendiente::terminado);
  EXPECT_EQ(Texto("a.dat"), "abXYef");
}

// A journal of the format before identities cannot say whose set it was:
// it goes aside as a damaged one does, and what was made from the files
// before it goes too.
TEST_F(Identidades, UnDiarioSinIdentidadSeApartaComoDanado) {
  std::string propia;
  ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, propia), 0);
  // Version 3: the same change without the identity's field.
  std::string d = tarvelo::Codificardiario(Cambio(""));
  d[8] = 3;
  d.erase(12, 8);
  d.resize(d.size() - 8);
  d += tarvelo::Confirmaciondediario(d).substr(8);
  prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, d + tarvelo::Confirmaciondediario(d));
  EXPECT_FALSE(tarvelo::Decodificardiario(Texto(tarvelo::kArchivodiario)));
  const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
  EXPECT_EQ(r.estado, Pendiente::danado);
  EXPECT_FALSE(r.ajeno);
  EXPECT_EQ(Texto("a.dat"), "abcdef");
  EXPECT_FALSE(prueba::Existe(carpeta + "t.dat"));
  EXPECT_TRUE(prueba::Existe(r.apartado));
}

// A change writes the identity of its set into its journal, given first to
// a set that had none.
TEST_F(Identidades, UnCambioEscribeLaIdentidadDeSuConjunto) {
  std::vector<std::string> diarios;  // every journal written, whole
  prueba::Vigilanciacon registro({}, [&](const Llamada& l) {
    if (std::string_view(l.nombre) == "write" && l.datos && l.cantidad >= 8 &&
        std::string_view(static_cast<const char*>(l.datos), 8) == "TVDIARIO")
      diarios.emplace_back(static_cast<const char*>(l.datos), l.cantidad);
  });
  const int fd = open((carpeta + "a.dat").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  Transaccion t = Cambio("");
  const auto r = tarvelo::Hacertransaccion(carpeta, t, {{"a.dat", fd}});
  close(fd);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(Texto("a.dat"), "abXYef");
  const tarvelo::Identidad propia = tarvelo::Leeridentidad(carpeta);
  ASSERT_TRUE(propia.Hay());
  ASSERT_EQ(diarios.size(), 1u);
  const auto leido = tarvelo::Decodificardiario(diarios[0]);
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->transaccion.identidad, propia.valor);
}

// An identity that cannot be given (its file refused) stops the change
// before anything: no journal, no write.
TEST_F(Identidades, SinIdentidadNoHayCambio) {
  prueba::Vigilanciacon disco([](Llamada& l) { return std::string_view(l.nombre) == "fdatasync" ? EIO : 0; });
  const int fd = open((carpeta + "a.dat").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto r = tarvelo::Hacertransaccion(carpeta, Cambio(""), {{"a.dat", fd}});
  close(fd);
  disco.Quitar();
  EXPECT_EQ(r.error, EIO);
  EXPECT_EQ(Texto("a.dat"), "abcdef");
  EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
  EXPECT_FALSE(tarvelo::Leeridentidad(carpeta).Hay());
}

// The journal's end told apart: removed but its folder's sync failed, or
// not removed at all.
TEST_F(Identidades, ElDiarioQuitadoSinConfirmarNoEsElQueQueda) {
  for (const char* llamada : {"unlink", "fsync-carpeta"}) {
    prueba::Escribirtexto(carpeta + "a.dat", "abcdef");
    int vistas = 0;
    const int fd = open((carpeta + "a.dat").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    tarvelo::Resultadodetransaccion r;
    {
      // The unlink of the journal; or the folder's last sync, after it.
      bool quitado = false;
      prueba::Vigilanciacon disco(
          [&](Llamada& l) {
            if (std::string_view(llamada) == "unlink")
              return Sobre(l, "unlink", tarvelo::kArchivodiario) ? EIO : 0;
            return quitado && std::string_view(l.nombre) == "fsync-carpeta" && ++vistas == 1 ? EIO : 0;
          },
          [&](const Llamada& l) {
            if (Sobre(l, "unlink", tarvelo::kArchivodiario) && l.resultado == 0) quitado = true;
          });
      r = tarvelo::Hacertransaccion(carpeta, Cambio(""), {{"a.dat", fd}});
    }
    close(fd);
    EXPECT_EQ(r.error, 0) << llamada;
    EXPECT_EQ(r.errordiario, EIO) << llamada;
    const bool sinconfirmar = std::string_view(llamada) == "fsync-carpeta";
    EXPECT_EQ(r.diarioquitado, sinconfirmar) << llamada;
    EXPECT_EQ(prueba::Existe(carpeta + tarvelo::kArchivodiario), !sinconfirmar) << llamada;
    unlink((carpeta + tarvelo::kArchivodiario).c_str());
  }
}

// A start that stops names the file whose call failed: the journal, or a
// file it writes.
TEST_F(Identidades, ElInicioQueSeDetieneNombraElArchivo) {
  std::string propia;
  ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, propia), 0);
  struct Caso {
    const char* llamada;
    std::string sobre, nombrado;
  } casos[] = {
      {"open", tarvelo::kArchivodiario, carpeta + tarvelo::kArchivodiario},
      {"lstat", tarvelo::kArchivodiario, carpeta + tarvelo::kArchivodiario},
      {"open", "a.dat", carpeta + "a.dat"},
      {"pwrite", "a.dat", carpeta + "a.dat"},
  };
  for (const Caso& c : casos) {
    Dejardiario(propia, true);
    int abierto = -1;
    prueba::Vigilanciacon disco(
        [&](Llamada& l) {
          if (std::string_view(c.llamada) == "pwrite") return std::string_view(l.nombre) == "pwrite" && l.fd == abierto ? EIO : 0;
          return Sobre(l, c.llamada, c.sobre) ? EIO : 0;
        },
        [&](const Llamada& l) {
          if (Sobre(l, "open", "a.dat") && l.resultado >= 0) abierto = int(l.resultado);
        });
    const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
    disco.Quitar();
    EXPECT_EQ(r.estado, Pendiente::fallido) << c.llamada << " " << c.sobre;
    EXPECT_EQ(r.error, EIO) << c.llamada << " " << c.sobre;
    EXPECT_EQ(r.archivo, c.nombrado) << c.llamada << " " << c.sobre;
    EXPECT_TRUE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
  }
}

// A voided file that cannot be looked at when the change ends is not known
// to be the one it found: it stays, and that is told.
TEST_F(Identidades, ElTarveloQueNoSePuedeMirarAlFinalNoSeBorra) {
  int vistas = 0;
  prueba::Vigilanciacon disco([&](Llamada& l) { return Sobre(l, "lstat", "t.dat") && ++vistas == 2 ? EIO : 0; });
  const int fd = open((carpeta + "a.dat").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const auto r = tarvelo::Hacertransaccion(carpeta, Cambio(""), {{"a.dat", fd}});
  close(fd);
  disco.Quitar();
  EXPECT_EQ(vistas, 2);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.errorborrado, EIO);
  EXPECT_EQ(r.borradofallido, "t.dat");
  EXPECT_EQ(Texto("t.dat"), "el tarvelo");
}

// An open that fails says nothing of the entry, whatever its code: only a
// look at the entry makes it one of another kind. A failure the system can
// give for a regular file (EINVAL, ELOOP, EISDIR, ENXIO) is a failure.
TEST_F(Identidades, SoloUnaMiradaDiceQueNoEsUnArchivoComun) {
  namespace es = tarvelo::es;
  using Estado = es::Apertura::Estado;
  ASSERT_EQ(mkdir((carpeta + "c").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((carpeta + "p").c_str(), 0600), 0);
  ASSERT_EQ(symlink((carpeta + "a.dat").c_str(), (carpeta + "v").c_str()), 0);
  ASSERT_EQ(symlink((carpeta + "ciclo").c_str(), (carpeta + "ciclo").c_str()), 0);
  const struct {
    const char* nombre;
    int banderas;
    Estado estado;
    int error;
  } casos[] = {
      {"a.dat", O_RDONLY, Estado::abierta, 0},
      {"no.dat", O_RDONLY, Estado::falta, ENOENT},
      {"c", O_RDONLY, Estado::noregular, es::kNoregular},
      {"c", O_RDWR, Estado::noregular, es::kNoregular},  // refused by the open itself (EISDIR)
      {"p", O_RDONLY, Estado::noregular, es::kNoregular},
      {"p", O_RDWR, Estado::noregular, es::kNoregular},
      {"v", O_RDONLY | O_NOFOLLOW, Estado::noregular, es::kNoregular},  // ELOOP, and a link
      {"v", O_RDONLY, Estado::abierta, 0},
      {"ciclo", O_RDONLY, Estado::fallida, ELOOP},  // a loop of links: no answer of the entry
  };
  for (const auto& c : casos) {
    const es::Apertura a = es::Abrirarchivoregular(carpeta + c.nombre, c.banderas | O_CLOEXEC);
    es::Descriptor fd(a.fd);
    EXPECT_EQ(a.estado, c.estado) << c.nombre << " " << c.banderas;
    EXPECT_EQ(a.error, c.error) << c.nombre << " " << c.banderas;
    EXPECT_EQ(fd.Abierto(), c.estado == Estado::abierta) << c.nombre;
  }
  for (int codigo : {EINVAL, ELOOP, EISDIR, ENXIO}) {
    prueba::Vigilanciacon disco([&](Llamada& l) { return Sobre(l, "open", "a.dat") ? codigo : 0; });
    for (int banderas : {O_RDONLY, O_RDONLY | O_NOFOLLOW, O_RDWR}) {
      const es::Apertura a = es::Abrirarchivoregular(carpeta + "a.dat", banderas | O_CLOEXEC);
      EXPECT_TRUE(a.Fallida()) << codigo << " " << banderas;
      EXPECT_EQ(a.error, codigo) << codigo << " " << banderas;
      EXPECT_EQ(a.fd, -1);
    }
  }
}

// An uncommitted journal whose first write was made, and an identity whose
// open fails with a code an entry of another kind could give: it is not
// taken for another set's (which would keep the half-made change for good),
// the start stops naming the identity and keeps the journal, and the next
// start undoes the change.
TEST_F(Identidades, UnaIdentidadQueNoAbreDetieneElInicioYNoDejaElCambioAMedias) {
  std::string propia;
  ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, propia), 0);
  for (int codigo : {EINVAL, ELOOP, EISDIR, ENXIO, EIO}) {
    prueba::Escribirtexto(carpeta + "a.dat", "abXYef");  // the first write made
    Dejardiario(propia, false);
    const std::string diario = Texto(tarvelo::kArchivodiario);
    {
      prueba::Vigilanciacon disco(
          [&](Llamada& l) { return Sobre(l, "open", tarvelo::kIdentidaddeconjunto) ? codigo : 0; });
      const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
      EXPECT_EQ(r.estado, Pendiente::fallido) << codigo;
      EXPECT_EQ(r.error, codigo);
      EXPECT_TRUE(r.sinleer);
      EXPECT_EQ(r.archivo, carpeta + tarvelo::kIdentidaddeconjunto);
      EXPECT_TRUE(r.apartado.empty());
    }
    EXPECT_EQ(Texto(tarvelo::kArchivodiario), diario) << codigo;
    EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kPrefijodiarioapartado + "1")) << codigo;
    EXPECT_EQ(Texto("a.dat"), "abXYef");
    const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
    EXPECT_EQ(r.estado, Pendiente::sinhacer) << codigo;
    EXPECT_EQ(Texto("a.dat"), "abcdef") << codigo;
    EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
  }
}

// A voided timetable whose name holds a symbolic link, or a folder, when the
// change ends: no file of ours, so it stays as it is (and the file a link
// leads to), told as such, never as a failure of the disk. Made now, or
// ended by a start from its journal.
TEST_F(Identidades, UnTarveloQueNoEsUnArchivoComunNoSeBorraYSeDice) {
  const std::string fuera = entorno.Raiz() + "/fuera.dat";
  for (bool carpetaenlugar : {false, true}) {
    for (bool alinicio : {false, true}) {
      SCOPED_TRACE(std::string(carpetaenlugar ? "carpeta" : "vínculo") + (alinicio ? " al inicio" : ""));
      prueba::Escribirtexto(carpeta + "a.dat", "abcdef");
      std::remove((carpeta + "t.dat").c_str());
      rmdir((carpeta + "t.dat").c_str());
      prueba::Escribirtexto(fuera, "el tarvelo");
      int errorborrado = 0;
      std::string borradofallido;
      if (alinicio) {
        // The journal found a regular file; a link or a folder is there now.
        std::string propia;
        ASSERT_EQ(tarvelo::Asegurarididentidad(carpeta, propia), 0);
        prueba::Escribirtexto(carpeta + "t.dat", "el tarvelo");
        Transaccion t = Cambio(propia);
        int error = 0;
        t.borrados[0].huella = tarvelo::Huelladearchivo(carpeta + "t.dat", error);
        const std::string d = tarvelo::Codificardiario(t);
        prueba::Escribirtexto(carpeta + tarvelo::kArchivodiario, d + tarvelo::Confirmaciondediario(d));
        ASSERT_EQ(unlink((carpeta + "t.dat").c_str()), 0);
      }
      if (carpetaenlugar) ASSERT_EQ(mkdir((carpeta + "t.dat").c_str(), 0700), 0);
      else ASSERT_EQ(symlink(fuera.c_str(), (carpeta + "t.dat").c_str()), 0);
      if (alinicio) {
        const auto r = tarvelo::Terminartransaccionpendiente(carpeta, {"t.dat"});
        EXPECT_EQ(r.estado, Pendiente::terminado);
        errorborrado = r.errorborrado;
        borradofallido = r.borradofallido;
      } else {
        const int fd = open((carpeta + "a.dat").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const auto r = tarvelo::Hacertransaccion(carpeta, Cambio(""), {{"a.dat", fd}});
        close(fd);
        EXPECT_EQ(r.error, 0);
        errorborrado = r.errorborrado;
        borradofallido = r.borradofallido;
      }
      EXPECT_EQ(Texto("a.dat"), "abXYef");
      EXPECT_EQ(errorborrado, tarvelo::es::kNoregular);
      EXPECT_EQ(borradofallido, "t.dat");
      const tarvelo::Mirada m = tarvelo::Mirar(carpeta + "t.dat");
      EXPECT_EQ(m.Escarpeta(), carpetaenlugar);
      EXPECT_EQ(m.Hay() && S_ISLNK(m.datos.st_mode), !carpetaenlugar);
      EXPECT_EQ(prueba::Leerbytes(fuera).size(), 10u);
      EXPECT_FALSE(prueba::Existe(carpeta + tarvelo::kArchivodiario));
    }
  }
}

}  // namespace
