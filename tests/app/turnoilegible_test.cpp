// A record file of the current shift that the disk fails to open or read:
// the window tries once more, and when that fails too it says which file and
// why and closes keeping every working file, never showing the shift as if
// it had no records (nor saving it so). The next start reads them again and
// shows the set under its name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <algorithm>
#include <cerrno>
#include <string_view>

#include "app/TFEdit.h"
#include "app/arbolindice.h"
#include "app/principal.h"
#include "platform/arbol.h"
#include "platform/dialogosguionados.h"
#include "sets/guardar.h"
#include "sets/mensajes.h"
#include "store/errores.h"
#include "store/indice.h"
#include "store/reconstruccion.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "store/version.h"
#include "tests/app/datos.h"
#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"

namespace {

using plataforma::Llamada;
using prueba::kProfesores1;
using tarvelo::Lineadeindice;

const std::vector<Lineadeindice>& kEscuela = prueba::kArboldenunez;

class Turnoilegible : public prueba::ConEntorno {
 protected:
  void SetUp() override {
    datos = prueba::Carpetadedatos();
    prueba::Escribirregistros(datos + kProfesores1, std::vector{prueba::Hacerprofesor(u"Núñez", u"Begoña", 1)});
    prueba::Escribirregistros(datos + "mat1.dat", std::vector{prueba::Hacerasignatura(u"Matemática", 1, 1, 3, u"A"),
                                                             prueba::Hacerasignatura(u"Señales", 1, 2, 3, u"B")});
    prueba::Escribirtexto(datos + "indice.dat", tarvelo::Textodeindice(kEscuela, tarvelo::Codificacion::utf8));
    archivo = tarvelo::Utf8aUtf16(entorno.Raiz() + "/Escuela.tvl");
    prueba::Guardaryvaciar(datos, archivo);
  }
  std::unique_ptr<TFEdit> Arrancar() { return prueba::Arrancarventana(); }
  // The data folder's ".dat" files.
  std::map<std::string, std::vector<unsigned char>> Datos() const {
    auto todo = prueba::Instantanea(datos);
    std::erase_if(todo, [](const auto& e) { return !e.first.ends_with(".dat"); });
    return todo;
  }

  // What the window told, the file dialog aside.
  std::vector<plataforma::Llamada> Avisos() const {
    std::vector<plataforma::Llamada> r;
    for (const plataforma::Llamada& l : dialogos.llamadas)
      if (l.tipo != Llamada::abrirarchivo) r.push_back(l);
    return r;
  }

  plataforma::Dialogosguionados dialogos;
  std::string datos;
  std::u16string archivo;
};

// "Abrir", with the open or the read of one of the shift's record files
// failing once (EIO), or every time: it is tried twice, and once it is given
// up nothing more of it is opened or read (no tree checked, nothing rebuilt).
TEST_F(Turnoilegible, AbrirReintentaYSiNoPuedeLeerCierraSinBorrarNada) {
  constexpr int kSiempre = 1000;
  const struct {
    const char* archivo;
    bool profesores;
    const char* llamada;  // "open" or "read"
    int veces;
  } casos[] = {{kProfesores1, true, "open", 1}, {kProfesores1, true, "open", kSiempre},
               {"mat1.dat", false, "open", 1},  {"mat1.dat", false, "open", kSiempre},
               {kProfesores1, true, "read", 1}, {kProfesores1, true, "read", kSiempre},
               {"mat1.dat", false, "read", 1},  {"mat1.dat", false, "read", kSiempre}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.archivo) + " " + c.llamada + (c.veces == 1 ? " una vez" : " siempre"));
    for (const std::string& n : prueba::Archivosde(datos)) std::remove((datos + n).c_str());
    std::unique_ptr<TFEdit> f = Arrancar();
    dialogos.llamadas.clear();
    dialogos.Elegirarchivo(tarvelo::Utf16aUtf8(archivo));
    const std::string ruta = datos + c.archivo;
    int fallos = 0;
    {
      prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
        if (fallos == c.veces || std::string_view(l.nombre) != c.llamada) return 0;
        const bool suya = std::string_view(l.nombre) == "open" ? l.ruta && ruta == l.ruta
                                                                : prueba::Rutadedescriptor(l.fd) == ruta;
        if (!suya) return 0;
        ++fallos;
        return EIO;
      });
      f->Abrir1->trigger();
    }
    EXPECT_EQ(fallos, std::min(c.veces, 2));
    // The set is whole in the data folder either way.
    const auto conjunto = Datos();
    EXPECT_EQ(conjunto.size(), 3u);
    EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Escuela");
    if (c.veces == 1) {
      // The second try read it: the window shows the set.
      EXPECT_TRUE(Avisos().empty());
      EXPECT_TRUE(f->isVisible());
      EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
      EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
      EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 2);
      EXPECT_TRUE(prueba::Campos(*f).guardado);
      prueba::Campos(*f).guardado = true;
      f->close();
      continue;
    }
    // Told once, with the file and the cause; closed without a question,
    // every working file kept.
    const std::vector<plataforma::Llamada> avisos = Avisos();
    ASSERT_EQ(avisos.size(), 1u);
    const plataforma::Llamada& l = avisos[0];
    if (std::string_view(c.llamada) == "open") {
      prueba::Escuadro(l, f.get(),
                       tarvelo::kErrordearchivo +
                           tarvelo::Mensajedeapertura(
                               EIO, c.profesores ? tarvelo::kAperturaprofesores : tarvelo::kAperturaasignaturas, ruta) +
                           tarvelo::kTurnoilegible,
                       tarvelo::kTitulodearchivo, plataforma::Botones::aceptar, plataforma::Icono::error);
    } else {
      EXPECT_EQ(l.tipo, Llamada::mostrarmensaje);
      EXPECT_EQ(l.cuadro.texto,
                tarvelo::Mensajedelectura(c.profesores ? tarvelo::kLecturaprofesores : tarvelo::kLecturaasignaturas,
                                          ruta, EIO));
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->Conservararchivosdetrabajo());
    // Given up, the window holds no record file: nothing of the shift is
    // opened after it.
    EXPECT_EQ(prueba::Campos(*f).archivoprofesores, -1);
    EXPECT_EQ(prueba::Campos(*f).archivoasignaturas, -1);
    EXPECT_EQ(Datos(), conjunto);
    // The next start reads them again: the set, under its name, unsaved.
    f.reset();
    dialogos.llamadas.clear();
    f = Arrancar();
    EXPECT_TRUE(Avisos().empty());
    EXPECT_EQ(f->Caption().toStdU16String(), tarvelo::Titulodeprograma() + u" - Escuela");
    EXPECT_EQ(tarvelo::Lineasdelarbol(*f->TreeView1), kEscuela);
    EXPECT_EQ(prueba::Campos(*f).asignaturas.cantidad, 2);
    EXPECT_FALSE(prueba::Campos(*f).guardado);
    prueba::Campos(*f).guardado = true;
    f->close();
  }
}

// The texts: the Part's own words first, then the file and the cause.
TEST_F(Turnoilegible, LosTextosNombranElArchivoYLaCausa) {
  const std::string ruta = datos + "mat1.dat";
  EXPECT_EQ(tarvelo::Mensajedelectura(tarvelo::kLecturaasignaturas, ruta, EIO),
            u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.\n" +
                tarvelo::Utf8aUtf16(ruta) + u"\nError de entrada/salida." + tarvelo::kTurnoilegible);
  // A file that ends before the records its size counts has no system error.
  EXPECT_EQ(tarvelo::Mensajedelectura(tarvelo::kLecturaasignaturas, ruta, 0),
            u"Error durante la lectura del archivo con los datos de las asignaturas de este turno.\n" +
                tarvelo::Utf8aUtf16(ruta) + u"\nEl archivo terminó antes de los registros que cuenta su tamaño." +
                tarvelo::kTurnoilegible);
}

}  // namespace
