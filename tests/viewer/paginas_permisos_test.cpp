// The pages are the user's, to copy to a shared folder or a web server: each
// of the four page commands writes a new page with the mode his umask gives,
// and a page it replaces keeps its mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QString>
#include <optional>
#include <string>

#include "tests/support/carpetas.h"
#include "tests/viewer/paginas.h"

namespace tarvelo {
namespace {

class Paginasdelusuario : public prueba::Pruebadepaginas {};

TEST_F(Paginasdelusuario, NuevasOReemplazadasBajoDosMascaras) {
  struct Pagina {
    QAction* TFConsulta::*item;
    std::string nombre;
  };
  const Pagina paginas[] = {{&TFConsulta::Profesores2, "profesores"},
                            {&TFConsulta::Cursos2, "grupos"},
                            {&TFConsulta::Esteprofesor1, "ana"},
                            {&TFConsulta::Estegrupo1, "1A"}};
  struct Caso {
    unsigned mascara;
    std::optional<unsigned> anterior;  // the mode of the page replaced
    unsigned esperado;
  };
  const Caso casos[] = {{022, std::nullopt, 0644}, {077, std::nullopt, 0600}, {022, 0640, 0640}, {077, 0640, 0640}};
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  v.ComboBox1->setCurrentIndex(v.ComboBox1->findText(QString::fromStdU16String(u"P\u00E9rez, Ana")));
  v.ComboBox2->setCurrentIndex(v.ComboBox2->findText(QString::fromStdU16String(u"1\u00BA \"A\"")));
  int n = 0;
  for (const Caso& c : casos) {
    for (const Pagina& p : paginas) {
      const std::string ruta = carpeta + p.nombre + std::to_string(n++) + ".html";
      if (c.anterior) {
        prueba::Escribirtexto(ruta, "vieja");
        ASSERT_EQ(chmod(ruta.c_str(), *c.anterior), 0);
      }
      prueba::Conmascara con(c.mascara);
      dialogos.Elegirarchivo(ruta);
      (v.*p.item)->trigger();
      EXPECT_NE(prueba::Leerbytes(ruta), prueba::Bytes("vieja")) << ruta;
      EXPECT_EQ(prueba::Permisos(ruta), c.esperado)
          << std::oct << ruta << ": umask " << c.mascara << ", antes " << c.anterior.value_or(0);
    }
  }
  EXPECT_TRUE(Avisosmostrados().empty());
  EXPECT_EQ(documentos.documentos.size(), std::size(casos) * std::size(paginas));
}

}  // namespace
}  // namespace tarvelo
