// Closing the main window: the save question and its answers, the working
// set cleared, each record file closed once; "Salir" and the splitter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QFrame>
#include <QSplitter>

#include "app/TFEdit.h"
#include "app/principal.h"
#include "platform/dialogosguionados.h"
#include "platform/grupo.h"
#include "store/protegidos.h"
#include "store/texto.h"
#include "tests/app/datos.h"

namespace {

using plataforma::Llamada;
using plataforma::Respuesta;

using prueba::kProfesores1;

class Cierre : public prueba::Conventana {
 protected:
  // The base set-up has to run first: the lines after it use the folder path and the window that
  // it prepares. The window is shown last, since the tests tell a finished close from a refused
  // one by isVisible().
  void SetUp() override {
    Conventana::SetUp();
    // What closing must leave alone.
    for (const char* n : {"Tarvelo_Log.log", "temp.tvl", "resumen.txt", "otro.DAT"})
      prueba::Escribirtexto(datos + n, "x");
    // The one file added here that closing has to remove. It differs from "otro.DAT", which stays,
    // in the case of its extension as well as in its name.
    prueba::Escribirtexto(datos + "tarvelo2.dat", "y");
    f->show();
  }
  std::vector<std::string> Quedan() { return prueba::Archivosde(datos); }

  // What a completed close leaves, in the order Quedan() must return it, because comparing vectors
  // compares positions too. Capital T sorts before the lowercase names.
  const std::vector<std::string> kSinDat = {"Tarvelo_Log.log", "otro.DAT", "resumen.txt",
                                            "temp.tvl"};
};

TEST_F(Cierre, GuardadoNoPreguntaYBorraLosDat) {
  // Counted while the window still holds its two record files open, so a full close must bring the
  // number down by exactly two.
  std::size_t antes = prueba::Descriptoresabiertos();
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(Quedan(), kSinDat);
  // Both record files closed, each once.
  EXPECT_EQ(prueba::Campos(*f).archivoprofesores, -1);
  EXPECT_EQ(prueba::Campos(*f).archivoasignaturas, -1);
  EXPECT_EQ(prueba::Descriptoresabiertos(), antes - 2);
  EXPECT_TRUE(prueba::Campos(*f).profesores.liberada);
  EXPECT_TRUE(prueba::Campos(*f).asignaturas.liberada);
}

// A file that a failed restore left aside is put back and offered for
// saving before the clear; Cancel keeps it in the data folder.
TEST_F(Cierre, UnArchivoApartadoVuelveYSePregunta) {
  // Made after the window is up, so it is the close, not the start, that has to find this folder.
  const std::string apartado = datos + ".tarvelo-apartado-abc123/";
  ASSERT_EQ(mkdir(apartado.c_str(), 0700), 0);
  prueba::Escribirtexto(apartado + "mat2.dat", "sin guardar");
  dialogos.Responder(Respuesta::cancelar);
  f->close();
  EXPECT_TRUE(f->isVisible());
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"¿Desea guardar los cambios hechos a <Sin título>?");
  // The test never touches this flag: putting the file back is what turns the set into unsaved
  // work, and so brings up the question.
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  const std::string texto = "sin guardar";
  EXPECT_EQ(prueba::Leerbytes(datos + "mat2.dat"),
            std::vector<unsigned char>(texto.begin(), texto.end()));
  EXPECT_FALSE(prueba::Existe(apartado));
}

TEST_F(Cierre, LaPreguntaSinTitulo) {
  // Setting the flag by hand stands for an edit: the question depends on it, not on any difference
  // in the files.
  prueba::Campos(*f).guardado = false;
  dialogos.Responder(Respuesta::cancelar);
  f->close();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const plataforma::Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto, u"¿Desea guardar los cambios hechos a <Sin título>?");
  EXPECT_EQ(c.titulo, u"Tarvelo");
  EXPECT_EQ(c.botones, plataforma::Botones::sinocancelar);
  EXPECT_EQ(c.icono, plataforma::Icono::pregunta);
  EXPECT_EQ(c.predeterminado, 0);
  EXPECT_EQ(c.propietario, f.get());
}

TEST_F(Cierre, LaPreguntaNombraElConjunto) {
  prueba::Campos(*f).guardado = false;
  // Two dots in the name show that only the folder and the last extension are dropped: "Año
  // 2026.final.tvl" is asked about as "Año 2026.final", where cutting at the first dot would leave
  // "Año 2026".
  prueba::Campos(*f).archivoconjunto = entorno.Raiz() + "/Año 2026.final.tvl";
  dialogos.Responder(Respuesta::cancelar);
  f->close();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"¿Desea guardar los cambios hechos a Año 2026.final?");
}

TEST_F(Cierre, CancelarDejaTodoComoEstaba) {
  prueba::Campos(*f).guardado = false;
  std::vector<std::string> antes = Quedan();
  // The list of names alone would miss a file emptied or rewritten in place, so the content is
  // compared as well.
  auto bytes = prueba::Leerbytes(datos + kProfesores1);
  // A question that ends without an answer must count as Cancel, never as No, which would delete
  // the work. Both rounds use the same window, so the second also shows that a refused close
  // leaves it able to refuse again.
  for (Respuesta r : {Respuesta::cancelar, Respuesta::ninguna}) {
    dialogos.Responder(r);
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Quedan(), antes);
    EXPECT_EQ(prueba::Leerbytes(datos + kProfesores1), bytes);
    EXPECT_NE(prueba::Campos(*f).archivoprofesores, -1);
    EXPECT_EQ(prueba::Campos(*f).profesores.cantidad, 1);
    EXPECT_FALSE(prueba::Campos(*f).guardado);
  }
}

// "No" discards the work: the folder ends just as after closing a saved set.
TEST_F(Cierre, NoCierraYBorraLosDat) {
  prueba::Campos(*f).guardado = false;
  dialogos.Responder(Respuesta::no);
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Quedan(), kSinDat);
}

TEST_F(Cierre, SiSinTituloConElDialogoCanceladoNoCierra) {
  prueba::Campos(*f).guardado = false;
  dialogos.Responder(Respuesta::si);
  // Answers are queued in the order they will be asked for: Yes to the question, then no file
  // chosen. Giving up the file dialog must call off the whole close, or the work would be cleared
  // without having been saved.
  dialogos.Elegirarchivo(std::nullopt);
  f->close();
  ASSERT_EQ(dialogos.llamadas.size(), 2u);
  EXPECT_EQ(dialogos.llamadas[1].tipo, Llamada::guardararchivo);
  EXPECT_EQ(dialogos.llamadas[1].archivo.filtro, u"Archivo de Tarvelo|*.tvl");
  EXPECT_EQ(dialogos.llamadas[1].archivo.extension, u"tvl");
  EXPECT_TRUE(dialogos.llamadas[1].archivo.confirmarsobrescribir);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(prueba::Campos(*f).guardado);
  EXPECT_TRUE(prueba::Existe(datos + kProfesores1));
}

TEST_F(Cierre, SiGuardaElConjuntoYCierra) {
  prueba::Campos(*f).guardado = false;
  const std::string archivo = entorno.Raiz() + "/Escuela.tvl";
  dialogos.Responder(Respuesta::si);
  dialogos.Elegirarchivo(archivo);
  f->close();
  EXPECT_FALSE(f->isVisible());
  // Larger than a single teacher record, so the file holds more than an empty shell; its content
  // is not checked further here.
  EXPECT_GT(prueba::Leerbytes(archivo).size(), sizeof(tarvelo::Profesor));
  // The save went through its work copy "temp.tvl", which it moved into place.
  EXPECT_EQ(Quedan(), (std::vector<std::string>{"Tarvelo_Log.log", "otro.DAT", "resumen.txt"}));
}

TEST_F(Cierre, SalirCierraComoElBotonDeCierre) {
  prueba::Campos(*f).guardado = false;
  dialogos.Responder(Respuesta::cancelar);
  f->Salir1->trigger();
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_TRUE(f->isVisible());
  // With the flag set, the second trigger needs no queued answer: it closes without asking.
  prueba::Campos(*f).guardado = true;
  f->Salir1->trigger();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Quedan(), kSinDat);
}

TEST_F(Cierre, ElDivisorMantieneDivididaLaBarraSuperior) {
  f->Splitter1->setSizes({320, 602});
  // QSplitter emits this signal when the user drags the handle, not on setSizes(), so the test has
  // to emit it for the window to realign its top panels.
  emit f->Splitter1->splitterMoved(320, 1);
  EXPECT_EQ(f->Panel2->width(), f->Panel1->width());
  EXPECT_EQ(f->Panel4->width(), f->PageControl1->width());
  // Pins the split itself, as the two equalities above could also hold at another position.
  // QSplitter shares out any difference between the sizes given and its real space, so 320 comes
  // out exact only if the two parts have 320 + 602 = 922 pixels.
  EXPECT_EQ(f->Panel1->width(), 320);
}

}  // namespace
