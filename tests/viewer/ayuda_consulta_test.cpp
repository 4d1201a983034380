// Help and About from the viewer, and the desktop's document opening it uses.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>
#include <memory>

#include "tests/viewer/consulta.h"
#include "viewer/servicios.h"
#include "viewercore/textos.h"

namespace tarvelo {
namespace {

// Notes, for each request to open a document, how many dialogs had been
// shown by then.
class Documentosenorden final : public plataforma::Documentos {
 public:
  explicit Documentosenorden(const plataforma::Dialogosguionados& d) : dialogos(d) {
    plataforma::Establecerdocumentos(this);
  }
  ~Documentosenorden() override { plataforma::Establecerdocumentos(nullptr); }
  void Abrirdocumento(const std::string& ruta, plataforma::Alfallar alfallar) override {
    pedidos.emplace_back(ruta, dialogos.llamadas.size());
    if (abre) return;
    if (tarde) fallos.push_back(std::move(alfallar));
    else alfallar();
  }
  bool Abrirdireccion(const std::string&) override { return false; }
  void Programapredeterminado(const std::string&, plataforma::Respuestadeprograma respuesta) override {
    respuesta({});
  }
  const plataforma::Dialogosguionados& dialogos;
  std::vector<std::pair<std::string, std::size_t>> pedidos;
  bool abre = true;    // what the opener answers
  bool tarde = false;  // a failure is kept in fallos until the test tells it
  std::vector<plataforma::Alfallar> fallos;
};

class Ayudadeconsulta : public prueba::Pruebadeconsulta {};

// The document is asked to open at once, with a PDF program or without; when
// nothing is known of PDF programs it counts as having one. Only an opener
// that fails brings a notice, after: with no program named, that a reader
// is needed (one that opened it, a browser, makes that untrue); with one,
// of where the guide is.
TEST_F(Ayudadeconsulta, AbreElDocumentoConYSinLectorDePdf) {
  const std::string documento =
      QCoreApplication::applicationDirPath().toStdString() + "/Ayuda de Tarvelo.pdf";
  prueba::Escribirescuela(datos, 1, prueba::Escueladeprueba());
  enum Lector { hay, nohay, nosesabe };
  for (Lector lector : {hay, nohay, nosesabe})
    for (bool abre : {true, false}) {
      SCOPED_TRACE(::testing::Message() << lector << abre);
      dialogos.llamadas.clear();
      Serviciosdeconsulta s;
      int preguntas = 0;
      if (lector != nosesabe)
        s.haylectorpdf = [&](std::function<void(bool)> respuesta) {
          ++preguntas;
          respuesta(lector == hay);
        };
      Establecerserviciosdeconsulta(s);
      Documentosenorden documentos(dialogos);
      documentos.abre = abre;
      TFConsulta v(&dueno);
      v.Marcarturno(1);
      v.Contenido1->trigger();
      EXPECT_EQ(preguntas, lector == nosesabe ? 0 : 1);
      ASSERT_EQ(documentos.pedidos.size(), 1u);
      EXPECT_EQ(documentos.pedidos[0].first, documento);
      if (!abre) {
        ASSERT_EQ(dialogos.llamadas.size(), 1u);
        const plataforma::Llamada& aviso = dialogos.llamadas[0];
        EXPECT_EQ(aviso.tipo, plataforma::Llamada::aviso);
        EXPECT_EQ(aviso.cuadro.propietario, &v);
        EXPECT_EQ(aviso.cuadro.titulo, u"Archivo de ayuda");
        EXPECT_EQ(aviso.cuadro.texto,
                  lector == nohay ? Textodeayudasinlector() : Textodeayudanoabierta(documento));
        // After the document was handed over.
        EXPECT_EQ(documentos.pedidos[0].second, 0u);
      } else {
        EXPECT_TRUE(dialogos.llamadas.empty());
      }
      // The viewer stays as it was.
      EXPECT_EQ(v.turno, 1);
      EXPECT_EQ(v.ComboBox1->count(), 2);
    }
}

// The viewer closed while the desktop answered (the question, or the
// opener): an opener that failed, with no reader known or with one, is told
// over the viewer's owner.
TEST_F(Ayudadeconsulta, ConLaConsultaCerradaElAvisoVaASuDueno) {
  const std::string documento =
      QCoreApplication::applicationDirPath().toStdString() + "/Ayuda de Tarvelo.pdf";
  enum Tarde { lapregunta, elfallo };
  for (Tarde tarde : {lapregunta, elfallo}) {
    SCOPED_TRACE(tarde);
    dialogos.llamadas.clear();
    std::function<void(bool)> respuesta;
    Serviciosdeconsulta s;
    s.haylectorpdf = [&](std::function<void(bool)> r) { respuesta = std::move(r); };
    Establecerserviciosdeconsulta(s);
    Documentosenorden documentos(dialogos);
    documentos.abre = false;
    documentos.tarde = true;
    auto v = std::make_unique<TFConsulta>(&dueno);
    v->Contenido1->trigger();
    ASSERT_TRUE(respuesta);
    if (tarde == elfallo) respuesta(true);
    v.reset();
    if (tarde == lapregunta) respuesta(false);
    ASSERT_EQ(documentos.fallos.size(), 1u);
    documentos.fallos[0]();
    ASSERT_EQ(dialogos.llamadas.size(), 1u);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.propietario, &dueno);
    EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Archivo de ayuda");
    EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
              tarde == lapregunta ? Textodeayudasinlector() : Textodeayudanoabierta(documento));
    ASSERT_EQ(documentos.pedidos.size(), 1u);
    EXPECT_EQ(documentos.pedidos[0].first, documento);
  }
}

TEST_F(Ayudadeconsulta, F1AbreLaAyuda) {
  TFConsulta v(&dueno);
  v.show();
  v.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  QTest::keyClick(&v, Qt::Key_F1);
  ASSERT_EQ(documentos.documentos.size(), 1u);
  EXPECT_TRUE(documentos.documentos[0].ends_with("/Ayuda de Tarvelo.pdf"));
}

TEST_F(Ayudadeconsulta, AcercaDeSobreLaConsultaCadaVez) {
  std::vector<QWidget*> duenos;
  Serviciosdeconsulta s;
  s.acercade = [&](QWidget* w) { duenos.push_back(w); };
  Establecerserviciosdeconsulta(s);
  TFConsulta v(&dueno);
  v.Marcarturno(2);
  v.Acercade1->trigger();
  v.Acercade1->trigger();
  EXPECT_EQ(duenos, (std::vector<QWidget*>{&v, &v}));
  EXPECT_EQ(v.turno, 2);
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_TRUE(documentos.documentos.empty());
}

// The menus take their pictures from the image list the program gives.
TEST_F(Ayudadeconsulta, ImagenesDeLosMenus) {
  std::vector<int> pedidas;
  Serviciosdeconsulta s;
  s.imagen = [&](int i) {
    pedidas.push_back(i);
    QPixmap p(16, 16);
    p.fill(Qt::red);
    return QIcon(p);
  };
  Establecerserviciosdeconsulta(s);
  TFConsulta v(&dueno);
  EXPECT_EQ(pedidas, (std::vector<int>{6, 7, 0}));
  EXPECT_FALSE(v.Cerrar1->icon().isNull());
  EXPECT_FALSE(v.Imprimir1->menuAction()->icon().isNull());
  EXPECT_FALSE(v.Contenido1->icon().isNull());
  EXPECT_TRUE(v.Acercade1->icon().isNull());
}

}  // namespace
}  // namespace tarvelo
