#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "platform/dialogosguionados.h"
#include "platform/dialogosqt.h"
#include "platform/partible.h"
#include "tests/support/carpetas.h"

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

// Escape and the window's close box on every kind of box the service shows,
// each default button: "Cancelar" where there is one, the notice's one
// button, and on a question of "Sí" and "No" neither of them (Qt's own box
// takes a lone "No" for Escape). Escape reaches the box as a user's key
// does, through the button that has the focus; the box's text, caption and
// buttons are the same whichever way it is left.
TEST(Dialogos, EscapeYElBotonDeCierreNuncaEligenSiNiNo) {
  const struct {
    Botones botones;
    int predeterminado;
    Respuesta esperada;
    QStringList textos;
  } casos[] = {
      {Botones::aceptar, 0, Respuesta::aceptar, {QStringLiteral("Aceptar")}},
      {Botones::aceptarcancelar, 0, Respuesta::cancelar, {QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}},
      {Botones::sino, 0, Respuesta::ninguna, {QStringLiteral("&No"), QStringLiteral("&Sí")}},
      {Botones::sino, 1, Respuesta::ninguna, {QStringLiteral("&No"), QStringLiteral("&Sí")}},
      {Botones::sinocancelar, 0, Respuesta::cancelar,
       {QStringLiteral("&No"), QStringLiteral("&Sí"), QStringLiteral("Cancelar")}},
      {Botones::sinocancelar, 1, Respuesta::cancelar,
       {QStringLiteral("&No"), QStringLiteral("&Sí"), QStringLiteral("Cancelar")}},
  };
  Dialogosqt qt;
  for (const auto& c : casos)
    for (Salida salida : {Salida::escape, Salida::cierre}) {
      SCOPED_TRACE(testing::Message() << int(c.botones) << "/" << c.predeterminado << "/" << int(salida));
      EXPECT_EQ(Respuestadeescape(c.botones), c.esperada);
      QStringList textos;
      QString texto, titulo;
      bool abierta = true;
      QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        for (QAbstractButton* b : caja->buttons()) textos << b->text();
        textos.sort();
        texto = caja->text();
        titulo = caja->windowTitle();
        if (salida == Salida::escape)
          QTest::keyClick(caja->focusWidget() ? caja->focusWidget() : caja, Qt::Key_Escape);
        else
          caja->close();
        abierta = caja->isVisible();
        // A box left open would hold the test: its default button ends it.
        if (abierta) caja->defaultButton()->click();
      });
      Cuadrodemensaje cuadro;
      cuadro.titulo = u"Abrir";
      cuadro.texto = u"Ha habido cambios en el conjunto actual; ¿desea conservarlos?";
      cuadro.botones = c.botones;
      cuadro.icono = Icono::pregunta;
      cuadro.predeterminado = c.predeterminado;
      EXPECT_EQ(qt.Mensaje(cuadro), c.esperada);
      EXPECT_FALSE(abierta);
      EXPECT_EQ(textos, c.textos);
      EXPECT_EQ(texto, QStringLiteral("Ha habido cambios en el conjunto actual; ¿desea conservarlos?"));
      EXPECT_EQ(titulo, QStringLiteral("Abrir"));

      // The scripted service answers as the box on screen does, and says how
      // the box was left.
      Dialogosguionados guion;
      if (salida == Salida::escape) guion.Pulsarescape();
      else guion.Cerrarcuadro();
      EXPECT_EQ(Servicio().Mensaje(cuadro), c.esperada);
      ASSERT_EQ(guion.llamadas.size(), 1u);
      EXPECT_EQ(guion.llamadas[0].salida, salida);
      EXPECT_EQ(guion.llamadas[0].respuesta, c.esperada);
      EXPECT_TRUE(guion.respuestas.empty());
    }
}

// The plain message and the notice of the service on screen are boxes of one
// button: Escape and the close box leave them as that button does.
TEST(Dialogos, EscapeCierraLosAvisosDeQt) {
  Dialogosqt qt;
  const std::vector<std::pair<const char*, std::function<void()>>> avisos = {
      {"Mostrarmensaje", [&] { qt.Mostrarmensaje(u"No se pudo leer."); }},
      {"Aviso", [&] { qt.Aviso(nullptr, u"Archivo de ayuda", u"No hay un lector."); }},
  };
  for (const auto& [nombre, mostrar] : avisos)
    for (Salida salida : {Salida::escape, Salida::cierre}) {
      SCOPED_TRACE(testing::Message() << nombre << "/" << int(salida));
      bool abierta = true;
      QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        if (salida == Salida::escape)
          QTest::keyClick(caja->focusWidget() ? caja->focusWidget() : caja, Qt::Key_Escape);
        else
          caja->close();
        abierta = caja->isVisible();
        if (abierta) caja->buttons().first()->click();
      });
      mostrar();
      EXPECT_FALSE(abierta);
    }
}

// "Guardar como..." with a name longer than the folder takes. Qt's own file
// dialog counts the name in characters: 256 ASCII letters it refuses with
// no word, staying open; that refusal is told, in a box over the dialog,
// and the dialog stays for another name. A name of 255 letters is taken
// without a box.
TEST(Dialogos, UnNombreDemasiadoLargoSeDiceEnElDialogoDeArchivos) {
  prueba::Entornotemporal entorno;
  Dialogosqt qt;
  Dialogodearchivo d;
  d.titulo = u"Guardar como";
  d.carpetainicial = entorno.Raiz();
  d.filtro = u"Archivos de Tarvelo|*.tvl";
  for (int largo : {256, 255}) {
    SCOPED_TRACE(largo);
    const QString nombre(largo, u'a');
    QString dicho, titulo;
    bool abierto = false;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialogo, nullptr);
      auto* escrito = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(escrito, nullptr);
      escrito->setText(nombre);
      // The box, if one comes, while Return is still being handled.
      QTimer::singleShot(0, [&] {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          dicho = caja->text().remove(kEspaciosinancho);
          titulo = caja->windowTitle();
          caja->buttons().first()->click();
        }
      });
      QTest::keyClick(escrito, Qt::Key_Return);
      abierto = dialogo->isVisible();
      if (abierto) dialogo->reject();
    });
    const std::optional<std::string> elegido = qt.Guardararchivo(d);
    if (largo == 256) {
      EXPECT_TRUE(abierto);
      EXPECT_FALSE(elegido);
      EXPECT_EQ(dicho, QStringLiteral("El nombre es demasiado largo para un archivo de esa carpeta:\n") + nombre +
                           QStringLiteral("\nElija un nombre más corto."));
      EXPECT_EQ(titulo, QStringLiteral("Guardar como"));
    } else {
      EXPECT_FALSE(abierto);
      EXPECT_TRUE(dicho.isEmpty());
      EXPECT_EQ(elegido, entorno.Raiz() + "/" + nombre.toStdString());
    }
  }
}

}  // namespace
}  // namespace plataforma
