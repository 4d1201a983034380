// "Resumen de datos": the report of the records the window holds, written to
// the data folder and opened; a report that cannot be written is told and
// nothing is opened.
#include <gtest/gtest.h>

#include <QAction>

#include "platform/documentos.h"
#include "store/texto.h"
#include "tests/app/datos.h"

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

// The desktop has no program for text files: the report is written all the
// same, and the user is told where it is, in the notice the help command
// uses when no program reads its document.
TEST_F(Resumen, SiNoSePuedeAbrirSeDiceDondeEsta) {
  documentos.resultado = false;
  f->Resumendedatosingresados1->trigger();
  const std::string ruta = datos + "resumen.txt";
  EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
  EXPECT_FALSE(prueba::Leerbytes(ruta).empty());
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::aviso);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, f.get());
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Resumen de datos");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"El resumen se guard\u00F3, pero no se pudo abrir con el programa del sistema para archivos "
            u"de texto. Puede abrirlo desde:\n" + tarvelo::Utf8aUtf16(ruta));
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
