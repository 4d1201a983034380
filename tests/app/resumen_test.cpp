// "Resumen de datos": the report of the records the window holds, written to
// the data folder and opened; a report that cannot be written is told and
// nothing is opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "export/resumen.h"
#include "platform/documentos.h"
#include "store/texto.h"
#include "tests/app/datos.h"
#include "tests/support/escritorio.h"

namespace {

class Resumen : public prueba::Conventana {
 protected:
  plataforma::Documentosanotados documentos;
};

TEST_F(Resumen, EscribeElInformeDelTurnoYLoAbre) {
  prueba::Camposdeedicion c = prueba::Campos(*f);
  tarvelo::Asignatura a = prueba::Hacerasignatura(u"Lengua", 1, 1, 2, u"B");
  a.horassemanales = 5;
  c.asignaturas.registros = {a};
  f->Resumendedatosingresados1->trigger();

  const std::string ruta = datos + "resumen.txt";
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
  const std::string regla = "---------------------------------\r\n";
  const std::string texto = regla + "HORAS SEMANALES DEL TURNO = 5\r\n" + regla + "\r\n" + regla +
                            "HORAS SEMANALES DE LOS GRUPOS\r\n" + regla + "\r\n2\xB0 \"B\" =  5\r\n\r\n" +
                            regla + "HORAS SEMANALES DE LOS PROFESORES\r\n" + regla +
                            "\r\nN\xFA\xF1" "ez, Bego\xF1" "a =  5\r\n";
  EXPECT_EQ(prueba::Leerbytes(ruta), std::vector<unsigned char>(texto.begin(), texto.end()));
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(c.guardado);  // the set is not changed by a report
}

// The desktop's opener fails: the report is written all the same, and the
// user is told where it is. The desktop is not asked first which program
// it names: with none named, the opener may still find one, and only its
// failure is told.
TEST_F(Resumen, SiNoSePuedeAbrirSeDiceDondeEsta) {
  struct {
    const char* programa;
    bool seabre;
  } casos[] = {{"", true}, {"org.xfce.mousepad.desktop", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.programa << c.seabre);
    dialogos.llamadas.clear();
    documentos.Reiniciar(c.programa, c.seabre);
    f->Resumendedatosingresados1->trigger();
    const std::string ruta = datos + "resumen.txt";
    EXPECT_TRUE(documentos.tipos.empty());
    EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
    EXPECT_FALSE(prueba::Leerbytes(ruta).empty());
    if (c.seabre) {
      EXPECT_TRUE(dialogos.llamadas.empty());
      continue;
    }
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::aviso);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, f.get());
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Resumen de datos");
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
              u"El resumen se guard\u00F3, pero no se pudo abrir con el programa del sistema para archivos "
              u"de texto. Puede abrirlo desde:\n" + tarvelo::Utf8aUtf16(ruta));
  }
}

// The whole way on a desktop of stand-ins (xdg-mime and xdg-open on PATH).
// The command returns as soon as the file is handed over, with nothing told
// yet; an opener that ends in failure (3: no method available, 4: the
// program failed, also seconds later) brings the notice then, once; one
// that ends well or stays open (a program that runs on) brings none. What
// the desktop names for text is never asked.
class Resumenenelescritorio : public prueba::Conventana {
 protected:
  ~Resumenenelescritorio() override { plataforma::Abandonarpedidos(); }
  prueba::Escritoriosimulado escritorio{entorno.Raiz() + "/escritorio"};
};

TEST_F(Resumenenelescritorio, AvisaCuandoElAbridorFalla) {
  struct {
    const char* programa;
    const char* abridor;  // nullptr: stays open
    bool aviso;
  } casos[] = {
      {"", "exit 3", true},
      {"", "exit 0", false},
      {"org.xfce.mousepad.desktop", "exit 3", true},
      {"org.xfce.mousepad.desktop", "exit 4", true},
      {"org.xfce.mousepad.desktop", "sleep 2; exit 4", true},
      {"org.xfce.mousepad.desktop", nullptr, false},
      {"org.xfce.mousepad.desktop", "exit 0", false},
  };
  const std::string ruta = datos + "resumen.txt";
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.programa << " " << (c.abridor ? c.abridor : "se queda"));
    dialogos.llamadas.clear();
    escritorio.Programa(c.programa);
    if (c.abridor) escritorio.Abridor(c.abridor);
    else escritorio.Abridorquesequeda();
    f->Resumendedatosingresados1->trigger();
    EXPECT_TRUE(dialogos.llamadas.empty());  // nothing told before the opener ends
    if (!c.abridor) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return escritorio.Procesodelabridor() > 0; }, 10000));
      EXPECT_NE(prueba::Padrede(escritorio.Procesodelabridor()), 0) << "still running";
      plataforma::Abandonarpedidos();
    } else {
      ASSERT_TRUE(QTest::qWaitFor([] { return plataforma::Pedidospendientes() == 0; }, 30000));
    }
    EXPECT_EQ(escritorio.Argumentos(), "1\n" + ruta + "\n");  // handed over in every case
    EXPECT_EQ(escritorio.Preguntas(), 0);
    if (c.aviso) {
      ASSERT_EQ(dialogos.llamadas.size(), 1u);
      EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, f.get());
      EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Resumen de datos");
      EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, tarvelo::Textoderesumennoabierto(ruta));
    } else {
      EXPECT_TRUE(dialogos.llamadas.empty());
    }
  }
}

TEST_F(Resumen, SinCarpetaSeDiceYNoSeAbreNada) {
  prueba::Escribirbytes(datos + "resumen.txt", {'v'});
  prueba::Campos(*f).directorio = datos + "falta/";
  f->Resumendedatosingresados1->trigger();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const std::u16string carpeta = tarvelo::Utf8aUtf16(datos);
  prueba::Escuadro(dialogos.llamadas[0], f.get(),
                   u"Se produjo un error al intentar abrir el archivo:\n" + carpeta + u"falta/resumen.txt.",
                   u"Tarvelo", plataforma::Botones::aceptar, plataforma::Icono::error);
  EXPECT_TRUE(documentos.documentos.empty());
  EXPECT_EQ(prueba::Leerbytes(datos + "resumen.txt"), std::vector<unsigned char>{'v'});
}

}  // namespace
