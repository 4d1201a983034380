#pragma once
// What the tests of the viewer's page commands share: the test school as
// shift 1, a folder for the pages and the clock fixed for their date.
#include <QAction>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/export/esperadas.h"
#include "tests/viewer/consulta.h"

namespace prueba {

class Pruebadepaginas : public Pruebadeconsulta {
 protected:
  void SetUp() override {
    Pruebadeconsulta::SetUp();
    Escribirescuela(datos, 1, Escueladeprueba());
    std::filesystem::create_directories(carpeta);
  }

  // A page command of a viewer with no shift loaded (both lists empty): only
  // the notice (caption and text) over the viewer, the page body untouched,
  // nothing opened.
  void Soloelaviso(QAction* TFConsulta::*item, const std::u16string& titulo,
                   const std::u16string& texto) {
    dialogos.llamadas.clear();
    TFConsulta v(&dueno);
    v.cuerpohtml = u"previo";
    (v.*item)->trigger();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, &v);
    EXPECT_EQ(Avisosmostrados(), (Avisos{{titulo, texto}}));
    EXPECT_EQ(v.cuerpohtml, u"previo");
    EXPECT_TRUE(documentos.documentos.empty());
  }

  std::string carpeta = entorno.Raiz() + "/paginas/";
  Relojfijo reloj;
};

inline std::vector<unsigned char> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace prueba
