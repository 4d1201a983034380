/*
 * Pins the viewer's captions, notices and help texts character by character, so any change of
 * wording has to be made here too. The text tests call the functions directly and need no window.
 * The folder test runs on a fixture whose environment supplies the data path, and takes that path
 * from missing to created.
 */
#include "viewercore/textos.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cerrno>

#include "tests/support/carpetas.h"

namespace tarvelo {
namespace {

TEST(Titulodeconsulta, ElTituloDelDuenoYElTurno) {
  EXPECT_EQ(Titulodeconsulta(u"Tarvelo 1.0", 1), u"Tarvelo 1.0 - Turno ma\u00F1ana");
  EXPECT_EQ(Titulodeconsulta(u"Tarvelo 1.0 - Curso", 2), u"Tarvelo 1.0 - Curso - Turno tarde");
  EXPECT_EQ(Titulodeconsulta(u"T", 3), u"T - Turno noche");
  // An empty owner title still gets the separator, so the caption starts with a space.
  EXPECT_EQ(Titulodeconsulta(u"", 2), u" - Turno tarde");
  EXPECT_EQ(kTitulodeconsulta, u"Consulta  - ");
}

class Carpeta : public prueba::ConEntorno {};

TEST_F(Carpeta, SinCarpetaDeDatosElAvisoLaNombraConSuBarra) {
  std::string carpeta = entorno.Datos();
  // Must run before create_directories below: the same path then gives 0 instead of ENOENT.
  EXPECT_EQ(Mirarcarpetadeconsulta(carpeta), ENOENT);
  EXPECT_EQ(Mirarcarpetadeconsulta(""), ENOENT);
  plataforma::Cuadrodemensaje c = Cuadrodecarpetainaccesible(carpeta);
  // Copies the path byte by byte into UTF-16 units, which equals decoding UTF-8 just for ASCII
  // paths.
  EXPECT_EQ(c.texto, u"No es posible acceder al directorio de trabajo:\n" +
                         std::u16string(carpeta.begin(), carpeta.end()) +
                         u"Verifique que tiene los permisos necesarios.");
  EXPECT_EQ(c.titulo, u"Error");
  EXPECT_EQ(c.icono, plataforma::Icono::aviso);
  EXPECT_EQ(c.botones, plataforma::Botones::aceptar);
  boost::filesystem::create_directories(carpeta);
  EXPECT_EQ(Mirarcarpetadeconsulta(carpeta), 0);
}

TEST(Mensajesdeconsulta, TextosYTitulos) {
  auto t = Cuadrodeturnosinelegir();
  EXPECT_EQ(t.texto, u"Recuerde se\u00F1alar alguno de los turnos.");
  EXPECT_EQ(t.titulo, u"Indicar el Turno");
  EXPECT_EQ(t.icono, plataforma::Icono::informacion);
  auto f = Cuadrodeconsultafallida();
  EXPECT_EQ(f.texto,
            u"Se ha producido un error al abrir la ficha de consulta. Intente abrirla desde la "
            u"pantalla principal.");
  EXPECT_EQ(f.titulo, u"Aviso");
  EXPECT_EQ(f.icono, plataforma::Icono::informacion);
  std::u16string ayuda = Textodeayudasinlector();
  EXPECT_TRUE(ayuda.starts_with(
      u"Para poder acceder al documento de ayuda es necesario que est\u00E9 instalado "
      u"alg\u00FAn programa lector de archivos PDF.\r\n\r\nYo uso \""));
  // Neither the reader's name before this closing quote nor what follows the line break is
  // compared.
  std::size_t direccion = ayuda.find(u"\", que puede encontrarse en \r\n");
  // Stops the test on a mismatch, so back() below never meets an empty string.
  ASSERT_NE(direccion, std::u16string::npos);
  EXPECT_NE(ayuda.back(), u'.');
  EXPECT_NE(ayuda.back(), u'\n');
  EXPECT_EQ(kTitulodeayuda, u"Archivo de ayuda");
  EXPECT_EQ(kDocumentodeayuda, u"Ayuda de Tarvelo.pdf");
}

}  // namespace
}  // namespace tarvelo
