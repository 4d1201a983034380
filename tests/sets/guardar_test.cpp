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

namespace tarvelo {
namespace {

using prueba::Bytes;

class Guardado : public prueba::Conconjuntos {
 protected:
  void SetUp() override {
    Conconjuntos::SetUp();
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

}  // namespace
}  // namespace tarvelo
