#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "platform/dialogosguionados.h"
#include "platform/dialogosqt.h"

namespace plataforma {
namespace {

TEST(Dialogos, FiltrosDeArchivoParaQt) {
  using V = std::vector<std::u16string>;
  EXPECT_EQ(Filtrosqt(u"Tarvelo (*.tvl)|*.tvl"), V{u"Tarvelo (*.tvl)"});
  EXPECT_EQ(Filtrosqt(u"Conjuntos|*.tvl;*.TVL|Todos los archivos (*.*)|*.*"),
            (V{u"Conjuntos (*.tvl *.TVL)", u"Todos los archivos (*)"}));
  EXPECT_EQ(Filtrosqt(u"Páginas web|*.html"), V{u"Páginas web (*.html)"});
  EXPECT_EQ(Filtrosqt(u""), V{});
  EXPECT_EQ(Filtrosqt(u"Sin patrón|"), V{u"Sin patrón (*)"});
}

TEST(Dialogos, LosGuionadosAnotanYRespondenDeLaCola) {
  Dialogosguionados d;
  Dialogodearchivo pedido;
  pedido.titulo = u"Guardar como";
  pedido.extension = u"tvl";
  pedido.confirmarsobrescribir = true;
  d.Elegirarchivo("/tmp/Turno ma\xC3\xB1" "ana.tvl");
  EXPECT_EQ(Servicio().Guardararchivo(pedido), std::optional<std::string>("/tmp/Turno ma\xC3\xB1" "ana.tvl"));
  EXPECT_EQ(Servicio().Abrirarchivo(pedido), std::nullopt);  // empty queue: cancelled
  Servicio().Aviso(nullptr, u"Tarvelo imposible", u"No es posible.\n\nPuede intentar.");
  ASSERT_EQ(d.llamadas.size(), 3u);
  EXPECT_EQ(d.llamadas[0].tipo, Llamada::guardararchivo);
  EXPECT_EQ(d.llamadas[0].archivo.titulo, u"Guardar como");
  EXPECT_TRUE(d.llamadas[0].archivo.confirmarsobrescribir);
  EXPECT_EQ(d.llamadas[1].tipo, Llamada::abrirarchivo);
  EXPECT_EQ(d.llamadas[2].tipo, Llamada::aviso);
  EXPECT_EQ(d.llamadas[2].cuadro.titulo, u"Tarvelo imposible");
  EXPECT_EQ(d.llamadas[2].cuadro.texto, u"No es posible.\n\nPuede intentar.");
}

TEST(Dialogos, LaCajaDeQtTieneBotonesEnEspanol) {
  Dialogosqt qt;
  QStringList botones;
  QString predeterminado, titulo, texto;
  QMessageBox::Icon icono = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    titulo = caja->windowTitle();
    texto = caja->text();
    icono = caja->icon();
    predeterminado = caja->defaultButton()->text();
    QAbstractButton* si = nullptr;
    for (QAbstractButton* b : caja->buttons()) {
      botones << b->text();
      if (b->text() == QStringLiteral("&Sí")) si = b;
    }
    ASSERT_NE(si, nullptr);
    si->click();
  });
  Cuadrodemensaje c;
  c.titulo = u"Tarvelo";
  c.texto = u"¿Desea guardar los cambios hechos a <Sin título>?";
  c.botones = Botones::sinocancelar;
  c.icono = Icono::pregunta;
  c.predeterminado = 1;
  EXPECT_EQ(qt.Mensaje(c), Respuesta::si);
  EXPECT_EQ(titulo, QStringLiteral("Tarvelo"));
  EXPECT_EQ(texto, QStringLiteral("¿Desea guardar los cambios hechos a <Sin título>?"));
  EXPECT_EQ(icono, QMessageBox::Question);
  EXPECT_EQ(predeterminado, QStringLiteral("&No"));
  botones.sort();
  EXPECT_EQ(botones, QStringList({QStringLiteral("&No"), QStringLiteral("&Sí"),
                                  QStringLiteral("Cancelar")}));
}

// A name from outside that looks like markup is shown as it is, in every
// box the service shows.
TEST(Dialogos, LasCajasDeQtMuestranElTextoTalCual) {
  const std::u16string kTexto = u"¿Desea guardar los cambios hechos a <b>x</b>?";
  Dialogosqt qt;
  const std::vector<std::pair<const char*, std::function<void()>>> cajas = {
      {"Mensaje",
       [&] {
         Cuadrodemensaje c;
         c.texto = kTexto;
         qt.Mensaje(c);
       }},
      {"Mostrarmensaje", [&] { qt.Mostrarmensaje(kTexto); }},
      {"Aviso", [&] { qt.Aviso(nullptr, u"Aviso", kTexto); }},
  };
  for (const auto& [nombre, mostrar] : cajas) {
    SCOPED_TRACE(nombre);
    Qt::TextFormat formato = Qt::AutoText;
    QString texto;
    QTimer::singleShot(0, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      formato = caja->textFormat();
      texto = caja->text();
      caja->buttons().first()->click();
    });
    mostrar();
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_EQ(texto.toStdU16String(), kTexto);
  }
}

}  // namespace
}  // namespace plataforma
