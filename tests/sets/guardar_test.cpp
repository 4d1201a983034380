// A save never packs a timetable that does not fit its shift's records: it
// is left out of the set and, once the set is saved, deleted, told before
// anything else the save says; the rest of the set is saved as it is. A save
// that fails, or is refused because a data file cannot be read, changes
// nothing, that timetable included.
#include "sets/guardar.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "durable/sistema.h"
#include "sets/archivodeconjunto.h"
#include "store/descarte.h"
#include "store/errores.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Bytes;

class Guardado : public prueba::Conconjuntos {
 protected:
  void SetUp() override {
    Conconjuntos::SetUp();
    Ponerdatos();
  }
  // The working set: the morning's timetable true, the afternoon's not.
  void Ponerdatos() {
    const prueba::Turnoconordenacion manana = prueba::Turnoverdadero(2, 1);
    prueba::Escribirbytes(datos + "mat1.dat", manana.asignaturas);
    prueba::Escribirbytes(datos + "tarvelo1.dat", manana.ordenacion);
    // The afternoon's timetable one class short of its records.
    const prueba::Turnoconordenacion tarde = prueba::Turnoverdadero(2, 2);
    Bytes corta = tarde.ordenacion;
    for (std::size_t i = 4; i < 8; ++i) corta[i] = 0xFF;
    prueba::Escribirbytes(datos + "mat2.dat", tarde.asignaturas);
    prueba::Escribirbytes(datos + "tarvelo2.dat", corta);
  }
  // The members a set file lists, by name.
  std::vector<std::string> Miembros(const std::string& ruta) {
    std::vector<std::string> nombres;
    const int fd = open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << ruta;
    if (fd < 0) return nombres;
    struct stat st;
    EXPECT_EQ(fstat(fd, &st), 0);
    const Contenidodeconjunto c = Leercabecera(fd, std::uint64_t(st.st_size));
    close(fd);
    EXPECT_EQ(c.defecto, Defectodeconjunto::ninguno);
    for (const Miembrodeconjunto& m : c.miembros) nombres.push_back(m.nombre);
    return nombres;
  }
  bool Hay(const std::string& nombre) const {
    struct stat st;
    return lstat((datos + nombre).c_str(), &st) == 0;
  }
  std::u16string Aviso(int error = 0) const {
    return Avisodeordenacionesdescartadas({{2, datos + "tarvelo2.dat", error}});
  }
};

TEST_F(Guardado, LaQueNoCorrespondeSeBorraYNoSeGuarda) {
  const Bytes manana = prueba::Leerbytes(datos + "tarvelo1.dat");
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("a.tvl"));
  EXPECT_TRUE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(*r.aviso, Avisosimple(Aviso()));
  EXPECT_EQ(Miembros(conjuntos + "a.tvl"), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
  EXPECT_FALSE(Hay("tarvelo2.dat"));
  EXPECT_EQ(prueba::Leerbytes(datos + "tarvelo1.dat"), manana);

  // Saved again: nothing more to tell.
  const Resultadodeguardado otra = Guardarconjuntocomo(datos, Ruta("a.tvl"));
  EXPECT_TRUE(otra.guardado);
  EXPECT_FALSE(otra.aviso);
}

// Every unlink after the set file was moved into place fails with EIO.
bool movido = false;
int Fallarlosborradosdespues(const char* llamada) {
  const std::string_view l = llamada;
  if (l == "rename") movido = true;
  return movido && l == "unlink" ? EIO : 0;
}

// The deletion refused: still not in the set, and told with the file.
TEST_F(Guardado, UnBorradoQueFallaLaDejaFueraDelConjunto) {
  movido = false;
  const Resultadodeguardado r = [&] {
    prueba::Vigilanciacon fallar([](sistema::Llamada& l) { return l.cambia ? Fallarlosborradosdespues(l.nombre) : 0; });
    return Guardarconjuntocomo(datos, Ruta("a.tvl"));
  }();
  EXPECT_TRUE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, Aviso(EIO));
  EXPECT_EQ(Miembros(conjuntos + "a.tvl"), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
  EXPECT_TRUE(Hay("tarvelo2.dat"));
}

// A save that fails (its folder gone) says only why: the timetable stays for
// the next load or save to find.
TEST_F(Guardado, UnGuardadoQueFallaNoBorraNada) {
  const auto antes = prueba::Instantaneasinseguir(datos);
  const std::string destino = entorno.Raiz() + "/no/existe/a.tvl";
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Utf8aUtf16(destino));
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto,
            u"No se pudo guardar el conjunto\n" + Utf8aUtf16(destino) + u"\nNo existe el archivo o el directorio.");
  // The work copy that could not be moved stays, as for any failed move.
  auto despues = prueba::Instantaneasinseguir(datos);
  despues.erase(kArchivotemporal);
  EXPECT_EQ(despues, antes);
}

// Refused for a data file that cannot be read: nothing changes.
TEST_F(Guardado, UnGuardadoRechazadoNoBorraNada) {
  ASSERT_EQ(mkdir((datos + "indice.dat").c_str(), 0700), 0);
  const auto antes = prueba::Instantaneasinseguir(datos);
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("a.tvl"));
  EXPECT_FALSE(r.guardado);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") +
                                u"\nNo se puede leer el archivo de datos\n" + Utf8aUtf16(datos) +
                                u"indice.dat\nEs una carpeta, no un archivo de datos.");
  EXPECT_EQ(prueba::Instantaneasinseguir(datos), antes);
}

// The names of the file-changing calls a save makes, in order.
std::vector<std::string> Llamadasdelguardado(const std::string& datos, const std::u16string& archivo) {
  std::vector<std::string> r;
  prueba::Vigilanciacon ver([&](sistema::Llamada& l) {
    if (l.cambia) r.push_back(l.nombre);
    return 0;
  });
  Guardarconjuntocomo(datos, archivo);
  return r;
}

// Each file-changing call of a save over a set file failing in turn, as a
// full disk or a failing one would. Not saved: the notice says so, names
// the set file and ends in the real cause (a full disk is no matter of
// permissions; no line is left empty), and the set file is as it was. Saved
// (the call came once the file was in place): its folder's sync that failed
// is told as a save that may not last; nothing else is.
TEST_F(Guardado, CadaLlamadaQueFallaSeDiceConSuArchivoYSuCausa) {
  const std::string destino = conjuntos + "a.tvl";
  const auto preparar = [&] {
    Ponerdatos();
    prueba::Escribirtexto(destino, "anterior");
    unlink((datos + kArchivotemporal).c_str());
  };
  preparar();
  const std::vector<std::string> llamadas = Llamadasdelguardado(datos, Ruta("a.tvl"));
  ASSERT_GT(llamadas.size(), 10u);
  int sinasegurar = 0;
  for (int codigo : {ENOSPC, EIO}) {
    for (std::size_t n = 1; n <= llamadas.size(); ++n) {
      SCOPED_TRACE(std::to_string(n) + " (" + llamadas[n - 1] + "), " + (codigo == EIO ? "EIO" : "ENOSPC"));
      preparar();
      std::size_t vistas = 0;
      const Resultadodeguardado r = [&] {
        prueba::Vigilanciacon fallar([&](sistema::Llamada& l) { return l.cambia && ++vistas == n ? codigo : 0; });
        return Guardarconjuntocomo(datos, Ruta("a.tvl"));
      }();
      const std::u16string causa = Textodeultimoerror(codigo);
      if (!r.guardado) {
        ASSERT_TRUE(r.aviso);
        const std::u16string& t = r.aviso->texto;
        EXPECT_TRUE(t.starts_with(u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") + u"\n")) << Utf16aUtf8(t);
        EXPECT_TRUE(t.ends_with(u"\n" + causa)) << Utf16aUtf8(t);
        EXPECT_EQ(t.find(u"\n\n"), std::u16string::npos) << Utf16aUtf8(t);
        if (codigo == ENOSPC) {
          EXPECT_EQ(t.find(u"permisos"), std::u16string::npos) << Utf16aUtf8(t);
        }
        EXPECT_EQ(prueba::Leerbytes(destino), Bytes({'a', 'n', 't', 'e', 'r', 'i', 'o', 'r'}));
        continue;
      }
      EXPECT_EQ(Miembros(destino), (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
      const std::u16string dicho = r.aviso ? r.aviso->texto : u"";
      if (llamadas[n - 1] == "fsync-carpeta" && dicho.find(u"grabado en el disco") != std::u16string::npos) {
        ++sinasegurar;
        EXPECT_TRUE(dicho.ends_with(u"El conjunto se guardó, pero el sistema no pudo confirmar que quedara grabado en "
                                    u"el disco; si el equipo se apagara ahora, podría perderse:\n" +
                                    Ruta("a.tvl") + u"\n" + causa))
            << Utf16aUtf8(dicho);
      }
    }
  }
  // The set folder's sync, once for each code.
  EXPECT_EQ(sinasegurar, 2);
}

// The notices of failures on the work copy, whole: the set file, the text
// of the step, the work copy and the cause; the advice on permissions only
// with a refusal of them. One an earlier attempt left that cannot be
// removed is named too, not the set file alone.
TEST_F(Guardado, LosFallosDeLaCopiaDeTrabajoLaNombran) {
  const std::string trabajo = datos + kArchivotemporal;
  struct Caso {
    const char* llamada;
    int codigo;
    std::u16string texto;
    bool anterior = false;  // a work copy is there before the save
  };
  const std::u16string generar = u"Se ha producido un error al generar el archivo de datos.\n";
  const Caso casos[] = {
      {"mkostemp", ENOSPC, u"Se ha producido un error al guardar el archivo de datos.\n"},
      {"mkostemp", EACCES,
       u"Se ha producido un error al guardar el archivo de datos.\nVerifique que tiene los permisos "
       u"necesarios.\n"},
      {"write", ENOSPC, generar},
      {"fdatasync", EIO, generar},
      {"unlink", EIO, u"No se pudo borrar la copia de trabajo que quedó de un intento anterior.\n", true},
      {"unlink", EACCES, u"No se pudo borrar la copia de trabajo que quedó de un intento anterior.\n", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.llamada);
    if (c.anterior) prueba::Escribirtexto(trabajo, "anterior");
    bool hecho = false;
    const Resultadodeguardado r = [&] {
      prueba::Vigilanciacon fallar([&](sistema::Llamada& l) {
        if (hecho || l.nombre != std::string_view(c.llamada) ||
            (c.anterior && (!l.ruta || !std::string_view(l.ruta).ends_with(kArchivotemporal))))
          return 0;
        hecho = true;
        return c.codigo;
      });
      return Guardarconjuntocomo(datos, Ruta("a.tvl"));
    }();
    EXPECT_TRUE(hecho);
    EXPECT_FALSE(r.guardado);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("a.tvl") + u"\n" + c.texto +
                                  Utf8aUtf16(trabajo) + u"\n" + Textodeultimoerror(c.codigo));
    unlink(trabajo.c_str());
  }
}

// The set file through a link: the file it leads to is written, the link
// stays; a file the user may not write is refused with its own words.
TEST_F(Guardado, PorUnEnlaceYSobreUnArchivoDeSoloLectura) {
  ASSERT_EQ(mkdir((conjuntos + "real").c_str(), 0755), 0);
  prueba::Escribirtexto(conjuntos + "real/destino.tvl", "anterior");
  ASSERT_EQ(chmod((conjuntos + "real/destino.tvl").c_str(), 0640), 0);
  ASSERT_EQ(symlink("real/destino.tvl", (conjuntos + "enlace.tvl").c_str()), 0);
  const Resultadodeguardado r = Guardarconjuntocomo(datos, Ruta("enlace.tvl"));
  EXPECT_TRUE(r.guardado);
  EXPECT_EQ(Miembros(conjuntos + "real/destino.tvl"),
            (std::vector<std::string>{"mat1.dat", "mat2.dat", "tarvelo1.dat"}));
  EXPECT_EQ(prueba::Permisos(conjuntos + "real/destino.tvl"), 0640u);
  struct stat st;
  ASSERT_EQ(lstat((conjuntos + "enlace.tvl").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  ASSERT_EQ(chmod((conjuntos + "real/destino.tvl").c_str(), 0444), 0);
  const Bytes antes = prueba::Leerbytes(conjuntos + "real/destino.tvl");
  Ponerdatos();
  const Resultadodeguardado s = Guardarconjuntocomo(datos, Ruta("enlace.tvl"));
  EXPECT_FALSE(s.guardado);
  ASSERT_TRUE(s.aviso);
  EXPECT_EQ(s.aviso->texto, u"No se pudo guardar el conjunto\n" + Ruta("enlace.tvl") +
                                u"\nEl archivo es de sólo lectura para usted: no se reemplazó y quedó como estaba.");
  EXPECT_EQ(prueba::Leerbytes(conjuntos + "real/destino.tvl"), antes);
  EXPECT_TRUE(Hay("tarvelo2.dat"));  // a save refused deletes nothing
}

}  // namespace
}  // namespace tarvelo
