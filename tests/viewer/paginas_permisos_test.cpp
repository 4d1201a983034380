// The pages are the user's, to copy to a shared folder or a web server: each
// of the four page commands writes a new page with the mode his umask gives,
// and a page it replaces keeps its mode.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/carpetas.h"
#include "tests/support/vigilancia.h"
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

// A page saved through links, over a page the user may not write, into a
// folder that refuses it (named), or whose folder's sync fails: what is written,
// what is told under "Guardar tarvelo" (the page and the cause), and whether
// the page is handed to the desktop (only when it is in its place).
TEST_F(Paginasdelusuario, EnlacesRechazosYFallosSeDicenConLaPagina) {
  struct Caso {
    const char* que;
    std::function<void(const std::string& ruta)> preparar;
    std::function<int(prueba::Llamada&)> fallar;
    std::u16string aviso;  // after "No se pudo guardar la página\n" + the path + "\n", or the whole
                           // notice of a page saved that may not last
    std::string escrito;   // the file that must hold the page ("" none)
  };
  const std::string real = carpeta + "real/";
  ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
  const auto ninguno = [](prueba::Llamada&) { return 0; };
  const Caso casos[] = {
      {"por un enlace",
       [&](const std::string& ruta) {
         prueba::Escribirtexto(real + "uno.html", "vieja");
         ASSERT_EQ(symlink("real/uno.html", ruta.c_str()), 0);
       },
       ninguno, u"", real + "uno.html"},
      {"por un enlace colgante",
       [&](const std::string& ruta) { ASSERT_EQ(symlink("real/dos.html", ruta.c_str()), 0); }, ninguno, u"",
       real + "dos.html"},
      {"por un ciclo de enlaces",
       [&](const std::string& ruta) { ASSERT_EQ(symlink(ruta.c_str(), ruta.c_str()), 0); }, ninguno,
       u"Hay demasiados vínculos simbólicos en la ruta.", ""},
      {"sobre una página de sólo lectura",
       [&](const std::string& ruta) {
         prueba::Escribirtexto(ruta, "vieja");
         ASSERT_EQ(chmod(ruta.c_str(), 0444), 0);
       },
       ninguno, u"El archivo es de sólo lectura para usted: no se reemplazó y quedó como estaba.", ""},
      {"en una carpeta que la rechaza", [](const std::string&) {},
       [](prueba::Llamada& l) { return std::string_view(l.nombre) == "open" && (l.banderas & O_TMPFILE) ? EACCES : 0; },
       u"La carpeta no le permite crear archivos:\n" +
           QString::fromStdString(carpeta.substr(0, carpeta.size() - 1)).toStdU16String() +
           u"\nElija otra carpeta.",
       ""},
      {"cuya carpeta no se sincroniza", [](const std::string&) {},
       [](prueba::Llamada& l) { return std::string_view(l.nombre) == "fsync-carpeta" ? EIO : 0; },
       u"La página se guardó, pero el sistema no pudo confirmar que quedara grabada en el disco; si el equipo se "
       u"apagara ahora, podría perderse:\n",
       "*"},
  };
  TFConsulta v(&dueno);
  v.Marcarturno(1);
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::string ruta = carpeta + "pagina" + std::to_string(n++) + ".html";
    ASSERT_NO_FATAL_FAILURE(c.preparar(ruta));
    dialogos.llamadas.clear();
    documentos.documentos.clear();
    {
      prueba::Vigilanciacon fallar(c.fallar);
      dialogos.Elegirarchivo(ruta);
      v.Cursos2->trigger();
    }
    const std::u16string nombre = QString::fromStdString(ruta).toStdU16String();
    const bool escrito = !c.escrito.empty();
    const std::string archivo = c.escrito == "*" ? ruta : c.escrito;
    if (c.aviso.empty()) {
      EXPECT_TRUE(Avisosmostrados().empty());
    } else if (escrito) {
      EXPECT_EQ(Avisosmostrados(), (prueba::Avisos{{u"Guardar tarvelo", c.aviso + nombre + u"\nError de entrada/salida."}}));
    } else {
      EXPECT_EQ(Avisosmostrados(),
                (prueba::Avisos{{u"Guardar tarvelo", u"No se pudo guardar la página\n" + nombre + u"\n" + c.aviso}}));
    }
    if (escrito) {
      EXPECT_TRUE(prueba::Leerbytes(archivo).size() > 100u) << archivo;
      EXPECT_EQ(documentos.documentos, std::vector<std::string>{ruta});
    } else {
      EXPECT_TRUE(documentos.documentos.empty());
    }
    struct stat st;
    if (c.escrito.starts_with(real)) {
      ASSERT_EQ(lstat(ruta.c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode));  // the link stays a link
    }
    if (std::u16string_view(c.aviso).starts_with(u"El archivo es de")) {
      EXPECT_EQ(prueba::Leerbytes(ruta), prueba::Bytes("vieja"));
    }
  }
}

}  // namespace
}  // namespace tarvelo
