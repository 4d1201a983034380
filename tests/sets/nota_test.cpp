// The note of the set the working set belongs to: what it holds, the notes
// that are none (read as no note at all), and how every swap of the working
// set carries it: in with an opened set, away with a new or an empty one,
// back with the old set when a swap is undone, now or at the next start.
#include "sets/nota.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "durable/intercambio.h"
#include "sets/abrir.h"
#include "sets/guardar.h"
#include "sets/nuevo.h"
#include "store/texto.h"
#include "tests/sets/ayuda.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace tarvelo {
namespace {

using prueba::Bytes;
using prueba::Llamada;
using prueba::Instantanea;
using prueba::Leerbytes;
using prueba::Texto;

class Nota : public prueba::Conconjuntos {
 protected:
  std::string Ruta() const { return datos + kNotadeconjunto; }
  std::optional<std::u16string> Nombrada() const {
    int error = 0;
    std::optional<std::u16string> r = Leernota(datos, error);
    EXPECT_EQ(error, 0);
    return r;
  }
};

TEST_F(Nota, ElTextoYSuLectura) {
  const std::u16string archivo = Utf8aUtf16(conjuntos + "Escuela Nº 3 de Peñalba.tvl");
  EXPECT_EQ(Textodenota(archivo), "tarvelo-conjunto 1\n" + conjuntos + "Escuela Nº 3 de Peñalba.tvl\n");
  EXPECT_FALSE(Nombrada());
  EXPECT_EQ(Crearnota(datos, archivo), 0);
  EXPECT_EQ(prueba::Permisos(Ruta()), 0600u);
  EXPECT_EQ(Nombrada(), archivo);
  // Where a note is there already, Crearnota makes none.
  EXPECT_EQ(Crearnota(datos, u"/otro.tvl"), EEXIST);
  Notaanterior anterior;
  EXPECT_EQ(Anotarantesdeguardar(datos, u"/otro.tvl", anterior), 0);
  EXPECT_EQ(Nombrada(), u"/otro.tvl");
  EXPECT_EQ(prueba::Permisos(Ruta()), 0600u);
  EXPECT_EQ(Borrarnota(datos), 0);
  EXPECT_FALSE(Nombrada());
  EXPECT_EQ(Borrarnota(datos), 0);  // none there: nothing to do
}

// Whatever is not a note written by the program is as no note at all.
TEST_F(Nota, LoQueNoEsUnaNotaNoNombraNada) {
  const std::string cabecera = "tarvelo-conjunto 1\n";
  const struct {
    const char* que;
    std::string bytes;
  } casos[] = {
      {"vacía", ""},
      {"sin cabecera", "/a/b.tvl\n"},
      {"otra versión", "tarvelo-conjunto 2\n/a/b.tvl\n"},
      {"sin salto al final", cabecera + "/a/b.tvl"},
      {"sin ruta", cabecera + "\n"},
      {"ruta relativa", cabecera + "b.tvl\n"},
      {"una carpeta", cabecera + "/a/\n"},
      {"dos líneas", cabecera + "/a/b.tvl\n/a/c.tvl\n"},
      {"un tabulador", cabecera + "/a/b\t.tvl\n"},
      {"un NUL", cabecera + std::string("/a/b\0.tvl\n", 10)},
      {"UTF-8 que no lo es", cabecera + "/a/b\xF1.tvl\n"},
      {"un C1", cabecera + "/a/b\xC2\x85.tvl\n"},
      {"más larga que una ruta", cabecera + "/" + std::string(4095, 'a') + "\n"},
      {"enorme", cabecera + "/" + std::string(100000, 'a') + "\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    prueba::Escribirtexto(Ruta(), c.bytes);
    EXPECT_FALSE(Nombrada());
  }
  // The longest path there may be is read.
  prueba::Escribirtexto(Ruta(), cabecera + "/" + std::string(4094, 'a') + "\n");
  EXPECT_EQ(Nombrada(), u"/" + std::u16string(4094, u'a'));

  // Not a file: a folder, a named pipe, a link (never followed, even to a
  // good note).
  std::remove(Ruta().c_str());
  ASSERT_EQ(mkdir(Ruta().c_str(), 0700), 0);
  EXPECT_FALSE(Nombrada());
  ASSERT_EQ(rmdir(Ruta().c_str()), 0);
  ASSERT_EQ(mkfifo(Ruta().c_str(), 0600), 0);
  EXPECT_FALSE(Nombrada());  // and it did not wait on the pipe
  std::remove(Ruta().c_str());
  prueba::Escribirtexto(datos + "otra", cabecera + "/a/b.tvl\n");
  ASSERT_EQ(symlink((datos + "otra").c_str(), Ruta().c_str()), 0);
  EXPECT_FALSE(Nombrada());
}

// While a swap's mark is there, the swap's end decides whose note stays: a
// save over a swap it cannot end stops before it writes one.
TEST_F(Nota, UnaMarcaDeIntercambioImpideReemplazarla) {
  ASSERT_EQ(Crearnota(datos, u"/a/b.tvl"), 0);
  prueba::Escribirtexto(datos + kMarcadeintercambio, "lo que sea");
  EXPECT_FALSE(Guardarconjuntocomo(datos, Utf8aUtf16(conjuntos + "c.tvl")).guardado);
  EXPECT_EQ(Nombrada(), u"/a/b.tvl");
  EXPECT_FALSE(prueba::Existe(conjuntos + "c.tvl"));
}

// Before a save writes its set file, the note names that file; what it
// replaced is put back as it was: the note of another file, or none.
TEST_F(Nota, AntesDeGuardarNombraElArchivoYLaAnteriorVuelve) {
  const std::u16string a = u"/a/a.tvl", c = u"/a/c.tvl";
  Notaanterior anterior;
  ASSERT_EQ(Anotarantesdeguardar(datos, c, anterior), 0);
  EXPECT_TRUE(anterior.cambiada);
  EXPECT_EQ(anterior.archivo, std::nullopt);
  EXPECT_EQ(Nombrada(), c);
  ASSERT_EQ(Restaurarnota(datos, anterior), 0);
  EXPECT_FALSE(prueba::Existe(Ruta()));

  ASSERT_EQ(Crearnota(datos, a), 0);
  ASSERT_EQ(Anotarantesdeguardar(datos, c, anterior), 0);
  EXPECT_EQ(anterior.archivo, a);
  EXPECT_EQ(Nombrada(), c);
  ASSERT_EQ(Restaurarnota(datos, anterior), 0);
  EXPECT_EQ(Nombrada(), a);

  // A note that names the file already is left alone: nothing written, and
  // nothing to put back.
  int cambios = 0;
  {
    prueba::Vigilanciacon contar([&](Llamada& l) {
      cambios += l.cambia;
      return 0;
    });
    ASSERT_EQ(Anotarantesdeguardar(datos, a, anterior), 0);
    EXPECT_FALSE(anterior.cambiada);
    ASSERT_EQ(Restaurarnota(datos, anterior), 0);
  }
  EXPECT_EQ(cambios, 0);
  EXPECT_EQ(Nombrada(), a);
}

// A note that cannot be read says nothing of whose the set is: it is
// replaced, and a save that fails leaves none (an untitled start asks where
// to save). One that cannot be written is told, the old one kept; one whose
// folder's sync failed is in place, and is put back.
TEST_F(Nota, LasFallasAlAnotarAntesDeGuardar) {
  const std::u16string a = u"/a/a.tvl", c = u"/a/c.tvl";
  ASSERT_EQ(Crearnota(datos, a), 0);
  Notaanterior anterior;
  {
    prueba::Vigilanciacon fallar([&](Llamada& l) {
      return std::string_view(l.nombre) == "open" && !l.cambia && l.ruta == Ruta() ? EIO : 0;
    });
    ASSERT_EQ(Anotarantesdeguardar(datos, c, anterior), 0);
  }
  EXPECT_TRUE(anterior.cambiada);
  EXPECT_EQ(anterior.archivo, std::nullopt);
  EXPECT_EQ(Nombrada(), c);
  ASSERT_EQ(Restaurarnota(datos, anterior), 0);
  EXPECT_FALSE(prueba::Existe(Ruta()));

  ASSERT_EQ(Crearnota(datos, a), 0);
  {
    prueba::Vigilanciacon fallar([&](Llamada& l) {
      const std::string ruta = l.ruta ? l.ruta : "";
      return std::string_view(l.nombre) == "mkostemp" && ruta.starts_with(datos + "." + kNotadeconjunto) ? EIO : 0;
    });
    EXPECT_EQ(Anotarantesdeguardar(datos, c, anterior), EIO);
  }
  EXPECT_FALSE(anterior.cambiada);
  EXPECT_EQ(Nombrada(), a);

  {
    prueba::Vigilanciacon fallar([&](Llamada& l) {
      return std::string_view(l.nombre) == "fsync-carpeta" && l.ruta && (std::string(l.ruta) + "/").starts_with(datos)
                 ? EIO
                 : 0;
    });
    EXPECT_EQ(Anotarantesdeguardar(datos, c, anterior), EIO);
  }
  EXPECT_TRUE(anterior.cambiada);
  EXPECT_EQ(anterior.archivo, a);
  EXPECT_EQ(Nombrada(), c);
  ASSERT_EQ(Restaurarnota(datos, anterior), 0);
  EXPECT_EQ(Nombrada(), a);
}

// Every swap carries the note: an opened set brings its own; "Nuevo" and
// the clear at closing take the old one away, as they take its files.
TEST_F(Nota, CadaIntercambioLaLleva) {
  const std::u16string a = Archivo("a.tvl", Texto("1 mat1.dat 3 abc"));
  const std::u16string b = Archivo("b.tvl", Texto("1 mat2.dat 2 de"));
  ASSERT_TRUE(Ponerconjunto(datos, a).cambiado);
  EXPECT_EQ(Nombrada(), a);
  EXPECT_EQ(prueba::Permisos(Ruta()), 0600u);
  ASSERT_TRUE(Ponerconjunto(datos, b).cambiado);
  EXPECT_EQ(Nombrada(), b);
  EXPECT_EQ(Datos(), (std::map<std::string, Bytes>{{"mat2.dat", Texto("de")}}));
  ASSERT_TRUE(Ponerconjuntonuevo(datos).hecho);
  EXPECT_FALSE(Nombrada());
  ASSERT_TRUE(Ponerconjunto(datos, a).cambiado);
  ASSERT_TRUE(Eliminararchivosdedatos(datos).hecho);
  EXPECT_FALSE(Nombrada());
  // Nothing of a set is left behind: no note, no hidden folder.
  for (const auto& [nombre, bytes] : Instantanea(datos)) ADD_FAILURE() << nombre;
}

// A swap that fails part-way is undone whole: the old set's note comes back
// with its files, whatever move failed.
TEST_F(Nota, UnIntercambioDeshechoDevuelveLaNotaAnterior) {
  const std::u16string a = Archivo("a.tvl", Texto("2 mat1.dat 3 mat2.dat 1 abcd"));
  const std::u16string b = Archivo("b.tvl", Texto("1 mat3.dat 2 ef"));
  ASSERT_TRUE(Ponerconjunto(datos, a).cambiado);
  const auto antes = Instantanea(datos);
  // Three old files (two ".dat" and the note) go aside, then two new come in.
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    {
      prueba::Movimientofallido fallo(n, EIO);
      EXPECT_FALSE(Ponerconjunto(datos, b).cambiado);
    }
    EXPECT_EQ(Instantanea(datos), antes);
    EXPECT_EQ(Nombrada(), a);
  }
}

// A run killed in the middle of a swap leaves its mark; the start undoes
// what was never committed, the old note back with the old files.
TEST_F(Nota, UnIntercambioCortadoSeDeshaceConSuNota) {
  const std::u16string a = Archivo("a.tvl", Texto("1 mat1.dat 3 abc"));
  const std::u16string b = Archivo("b.tvl", Texto("1 mat3.dat 2 ef"));
  ASSERT_TRUE(Ponerconjunto(datos, a).cambiado);
  const auto antes = Instantanea(datos);
  // The first new file in fails, and so does the first old one going back:
  // the swap stays as the mark says.
  {
    prueba::Movimientofallido fallo({2, 3}, EIO);
    Resultadodeapertura r = Ponerconjunto(datos, b);
    EXPECT_TRUE(r.detener);
  }
  EXPECT_FALSE(Nombrada());  // the note is aside with the old files
  EXPECT_EQ(Limpiarrestos(datos).error, 0);
  EXPECT_EQ(Instantanea(datos), antes);
  EXPECT_EQ(Nombrada(), a);
}

}  // namespace
}  // namespace tarvelo
