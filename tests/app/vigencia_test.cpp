// Every load of the working set judges each shift's timetable against its
// records: at the start, and when a set is opened. One that does not fit
// (here Física lowered from 2 weekly hours to 1 after the timetable was
// made) is deleted, the set counts as unsaved, the user is told once, and
// "Consultar" shows nothing of it; a deletion that fails is told and the
// viewer still refuses the timetable; a shift whose records cannot be read
// is not judged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <string_view>

#include "app/principal.h"
#include "app/TFEdit.h"
#include "durable/sistema.h"
#include "platform/dialogosguionados.h"
#include "sets/archivodeconjunto.h"
#include "store/archivosdeturno.h"
#include "store/indice.h"
#include "store/ordenacion.h"
#include "store/reconstruccion.h"
#include "store/texto.h"
#include "store/vigencia.h"
#include "tests/app/datos.h"
#include "tests/support/llamadas.h"
#include "tests/support/ordenacionvoraz.h"
#include "tests/support/visibles.h"
#include "viewer/TFConsulta.h"
#include "viewercore/lectores.h"

namespace {

using plataforma::Llamada;
using Bytes = std::vector<unsigned char>;

// A subject as the page stores it: free every period, at most two a day.
tarvelo::Asignatura Materia(std::u16string_view nombre, std::int32_t profesor, std::int32_t numero,
                            std::int32_t horas, std::int32_t anio, std::u16string_view division) {
  tarvelo::Asignatura a = prueba::Hacerasignatura(nombre, profesor, numero, anio, division);
  for (auto& dia : a.disponibilidad)
    for (char16_t& hora : dia) hora = tarvelo::kLibre;
  a.horasdisponibles = tarvelo::kCeldas;
  a.horassemanales = horas;
  a.maximodiario = 2;
  return a;
}

const std::u16string kUno =
    u"El tarvelo generado para el turno Tarde no corresponde a sus profesores y asignaturas, y se descartó.\n"
    u"Genere el tarvelo de nuevo antes de consultarlo o imprimirlo.";

class Vigencia : public prueba::ConEntorno {
 protected:
  void SetUp() override { datos = prueba::Carpetadedatos(); }
  void TearDown() override {
    if (f) {
      prueba::Campos(*f).guardado = true;
      f->Cerrararchivos();
    }
  }

  // A shift's school: "Pérez, Eva" gives Física (2 hours) and Lengua (1) to
  // 3º "A", "Gómez, Luis" Química (2) to 3º "A" and 3º "B"'s Dibujo (1); its
  // timetable true of them.
  std::vector<tarvelo::Asignatura> Escuela(std::int32_t turno) {
    const tarvelo::Archivosdeturno& n = tarvelo::Archivosdelturno(turno);
    const std::vector asignaturas{Materia(u"Física", 1, 1, 2, 3, u"A"), Materia(u"Química", 2, 1, 2, 3, u"A"),
                                  Materia(u"Lengua", 1, 2, 1, 3, u"A"), Materia(u"Dibujo", 2, 2, 1, 3, u"B")};
    prueba::Escribirregistros(datos + n.profesores, std::vector{prueba::Hacerprofesor(u"Pérez", u"Eva", 1),
                                                                prueba::Hacerprofesor(u"Gómez", u"Luis", 2)});
    prueba::Escribirregistros(datos + n.asignaturas, asignaturas);
    const std::vector<std::int32_t> celdas = prueba::Ordenacionvoraz(asignaturas);
    EXPECT_TRUE(tarvelo::Celdascorresponden(celdas, asignaturas));
    prueba::Escribirregistros(datos + n.ordenacion, celdas);
    return asignaturas;
  }
  // Física lowered to one hour in the record file after the timetable was made.
  void Bajarhoras(std::int32_t turno) {
    std::vector<tarvelo::Asignatura> asignaturas = Escuela(turno);
    asignaturas[0].horassemanales = 1;
    prueba::Escribirregistros(datos + tarvelo::Archivosdelturno(turno).asignaturas, asignaturas);
  }
  std::string Ordenacion(std::int32_t turno) const {
    return datos + tarvelo::Archivosdelturno(turno).ordenacion;
  }
  bool Hay(std::int32_t turno) const {
    struct stat st;
    return lstat(Ordenacion(turno).c_str(), &st) == 0;
  }
  void Escribirindice() {
    prueba::Escribirtexto(datos + tarvelo::kArchivoindice,
                          tarvelo::Textodeindice(tarvelo::Indicedesderegistros(datos), tarvelo::Codificacion::utf8));
  }
  void Arrancar() {
    f = Crearventanaprincipal({u"tarvelo"});
    f->Establecerprincipal(false);  // no application to end in a test
  }
  // "Consultar" on a shift; the check runs on the viewer once it is shown.
  void Consultar(std::int32_t turno, std::function<void(TFConsulta&)> comprobar) {
    prueba::Campos(*f).turno = turno;
    vistas = 0;
    QTimer::singleShot(0, f.get(), [this, comprobar = std::move(comprobar)] {
      TFConsulta* consulta = prueba::Formavisible<TFConsulta>();
      if (!consulta) return;
      ++vistas;
      comprobar(*consulta);
      consulta->Cerrar1->trigger();
    });
    f->Tarvelos1->trigger();
    EXPECT_EQ(vistas, 1);
  }
  static void Sinclases(TFConsulta& c) {
    EXPECT_TRUE(c.tablas.ordenacion.empty());
    EXPECT_EQ(c.ComboBox1->count(), 0);
    EXPECT_EQ(c.ComboBox2->count(), 0);
    for (const auto& dia : c.celdas)
      for (const std::u16string& texto : dia) EXPECT_EQ(texto, u"");
  }

  plataforma::Dialogosguionados dialogos;
  std::string datos;
  std::unique_ptr<TFEdit> f;
  int vistas = 0;
};

// The case at a start: the timetable of the afternoon no longer fits
// its records. It goes, once told; the morning's, which fits, stays as it is.
TEST_F(Vigencia, AlIniciarSeDescartaLaQueNoCorrespondeYSeDiceUnaVez) {
  Escuela(1);
  Bajarhoras(2);
  Escribirindice();
  const Bytes manana = prueba::Leerbytes(Ordenacion(1));
  Arrancar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  prueba::Escuadro(dialogos.llamadas[0], f.get(), kUno, u"Tarvelo", plataforma::Botones::aceptar,
                   plataforma::Icono::aviso);
  EXPECT_FALSE(Hay(2));
  EXPECT_EQ(prueba::Leerbytes(Ordenacion(1)), manana);
  EXPECT_FALSE(prueba::Campos(*f).guardado);

  dialogos.llamadas.clear();
  Consultar(2, Sinclases);
  Consultar(1, [](TFConsulta& c) { EXPECT_FALSE(c.tablas.ordenacion.empty()); });
  EXPECT_EQ(prueba::Mensajessimples(dialogos), std::vector<std::u16string>{});
}

// Several shifts, one notice naming them all; timetables that fit, or that
// are the empty file of a run that found none, say nothing and stay.
TEST_F(Vigencia, VariosTurnosEnUnSoloAviso) {
  Bajarhoras(1);
  Bajarhoras(3);
  Escuela(2);
  Escribirindice();
  Arrancar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Los tarvelos generados para los turnos Mañana y Noche no corresponden a sus profesores y "
            u"asignaturas, y se descartaron.\nGenere cada tarvelo de nuevo antes de consultarlo o imprimirlo.");
  EXPECT_FALSE(Hay(1));
  EXPECT_TRUE(Hay(2));
  EXPECT_FALSE(Hay(3));

  f.reset();
  dialogos.llamadas.clear();
  prueba::Escribirbytes(Ordenacion(1), {});
  Arrancar();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(Hay(1));
  EXPECT_TRUE(Hay(2));
}

// The deletion refused by the disk: the notice names the file and why, the
// set is unsaved all the same, and the viewer refuses what is still there.
TEST_F(Vigencia, UnBorradoQueFallaSeDiceYLaConsultaNoLaMuestra) {
  Bajarhoras(2);
  Escribirindice();
  {
    prueba::Vigilanciacon fallar([](tarvelo::sistema::Llamada& l) { return std::string_view(l.nombre) == "unlink" ? EIO : 0; });
    Arrancar();
  }
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            kUno + u"\n\nNo se pudo borrar el archivo:\n" + tarvelo::Utf8aUtf16(Ordenacion(2)) +
                u"\nError de entrada/salida.\nMientras siga allí, Tarvelo no lo mostrará ni lo guardará en el "
                u"conjunto.");
  EXPECT_TRUE(Hay(2));
  EXPECT_FALSE(prueba::Campos(*f).guardado);

  dialogos.llamadas.clear();
  Consultar(2, Sinclases);
  EXPECT_EQ(prueba::Mensajessimples(dialogos), std::vector<std::u16string>{std::u16string(tarvelo::kOrdenacionajena)});
}

// A shift whose subject file cannot be read is not judged: its timetable
// stays, and only the unreadable file is told.
TEST_F(Vigencia, UnTurnoQueNoSePuedeLeerNoSeJuzga) {
  Bajarhoras(2);
  Escribirindice();
  const std::string materias = datos + tarvelo::Archivosdelturno(2).asignaturas;
  ASSERT_EQ(std::remove(materias.c_str()), 0);
  ASSERT_EQ(mkdir(materias.c_str(), 0700), 0);
  Arrancar();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_NE(dialogos.llamadas[0].cuadro.texto.find(u"No se puede leer este archivo de datos"), std::u16string::npos);
  EXPECT_TRUE(Hay(2));
}

// A set file holding a timetable that does not fit: "Abrir..." discards it as
// the start does, the set named and unsaved; "Guardar" then writes the set
// without it.
TEST_F(Vigencia, UnConjuntoAbiertoSeJuzgaYSeGuardaSinElla) {
  Arrancar();
  ASSERT_TRUE(dialogos.llamadas.empty());
  // The set, packed by hand from another data folder's files.
  std::string otra = entorno.Raiz() + "/otra/";
  ASSERT_EQ(mkdir(otra.c_str(), 0700), 0);
  std::swap(datos, otra);
  Bajarhoras(2);
  Escribirindice();
  std::swap(datos, otra);
  tarvelo::Listademiembros miembros;
  for (const char* n : {"acnoche.dat", "actarde.dat", "indice.dat", "mat2.dat", "tarvelo2.dat"}) {
    struct stat st;
    if (stat((otra + n).c_str(), &st) == 0) miembros[n] = std::uint64_t(st.st_size);
  }
  std::string texto = tarvelo::Cabeceradeconjunto(miembros);
  for (const auto& [nombre, tamano] : miembros) {
    const Bytes b = prueba::Leerbytes(otra + nombre);
    texto.append(b.begin(), b.end());
  }
  const std::string conjunto = entorno.Raiz() + "/Escuela.tvl";
  prueba::Escribirtexto(conjunto, texto);

  dialogos.Elegirarchivo(conjunto);
  f->Abrir1->trigger();
  const std::vector<Llamada> avisos = [&] {
    std::vector<Llamada> r;
    for (const Llamada& l : dialogos.llamadas)
      if (l.tipo == Llamada::mensaje) r.push_back(l);
    return r;
  }();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].cuadro.texto, kUno);
  EXPECT_FALSE(Hay(2));
  EXPECT_EQ(prueba::Campos(*f).archivoconjunto, conjunto);
  EXPECT_FALSE(prueba::Campos(*f).guardado);

  dialogos.llamadas.clear();
  f->Guardar1->trigger();
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(prueba::Campos(*f).guardado);
  const Bytes guardado = prueba::Leerbytes(conjunto);
  const std::string cabecera(guardado.begin(), guardado.end());
  EXPECT_EQ(cabecera.find("tarvelo2.dat"), std::string::npos);
  EXPECT_NE(cabecera.find("mat2.dat"), std::string::npos);
}

}  // namespace
