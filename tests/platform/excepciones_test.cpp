/*
 * Checks the text shown for an exception and what happens when one escapes a handler. An
 * exception's own text comes without an added full stop; the error box shows it with one, under
 * the title "Tarvelo". The Limite tests throw inside event delivery, once from a bound button
 * handler and once from an object's event method, and check that later timers still run.
 * Dialogosguionados records the boxes in llamadas, where the tests read them.
 */
#include "platform/excepciones.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "platform/dialogosguionados.h"
#include "platform/formulario.h"
#include "store/errores.h"

namespace plataforma {
namespace {

TEST(Puntofinal, ReglaDeLaPresentacionDeErrores) {
  // A stop is added after a letter, "?" or "/", but not after ".", "!", "-", ")", a comma or a
  // blank, and empty text stays empty.
  const std::pair<std::u16string, std::u16string> casos[] = {
      {u"Fallo", u"Fallo."},       {u"Fallo.", u"Fallo."},   {u"¡Fallo!", u"¡Fallo!"},
      {u"guion-", u"guion-"},      {u"blanco ", u"blanco "}, {u"", u""},
      {u"¿Seguro?", u"¿Seguro?."}, {u"(3)", u"(3)"},       {u"coma,", u"coma,"},
      {u"barra/", u"barra/."},     {u"año", u"año."},
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(Conpuntofinal(texto), esperado);
}

std::u16string Textode(std::function<void()> lanzar) {
  try {
    lanzar();
  } catch (...) {
    // Takes no argument because it reads the exception being handled, so it has to be called
    // inside a catch block.
    return Textodeexcepcionactual();
  }
  return u"(nada)";
}

TEST(Puntofinal, TextoDeCadaClaseDeExcepcion) {
  EXPECT_EQ(Textode([] { throw tarvelo::Error{u"Uno"}; }), u"Uno");
  EXPECT_EQ(Textode([] { throw tarvelo::Error{u"Dos", tarvelo::Error::Forma::cadena}; }), u"Dos");
  // The literal is split because a hex escape takes in every hex digit that follows, and the final
  // "a" is one.
  EXPECT_EQ(Textode([] { throw std::runtime_error("Ca\xC3\xB1" "a"); }), u"Caña");
  EXPECT_EQ(Textode([] { throw std::bad_alloc(); }), u"No hay memoria suficiente.");
  EXPECT_EQ(Textode([] { throw 42; }), u"Se produjo un error inesperado.");
}

class Ventana : public Formulario {
 public:
  Ventana() {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Button1"));
    Enlazar(b, &QPushButton::clicked, &Ventana::Button1Click);
  }
  void Button1Click(QObject* Sender) {
    // Stored before the throw, so that the test can still check which object was passed as Sender.
    emisor = Sender;
    throw tarvelo::Error{u"No se pudo guardar"};
  }
  QObject* emisor = nullptr;
};

TEST(Limite, UnManejadorQueLanzaSeMuestraYElBucleSigue) {
  Dialogosguionados dialogos;
  Ventana v;
  auto* boton = v.FindComponent<QPushButton>(QStringLiteral("Button1"));
  ASSERT_NE(boton, nullptr);
  bool siguio = false;
  QEventLoop bucle;
  // The click is queued ahead of the timer that quits, so the loop has to survive the exception
  // for siguio to become true.
  QTimer::singleShot(0, boton, [boton] { boton->click(); });
  QTimer::singleShot(0, &bucle, [&] {
    siguio = true;
    bucle.quit();
  });
  bucle.exec();
  EXPECT_TRUE(siguio);
  EXPECT_EQ(v.emisor, boton);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  const Cuadrodemensaje& c = dialogos.llamadas[0].cuadro;
  EXPECT_EQ(c.texto, u"No se pudo guardar.");
  EXPECT_EQ(c.titulo, u"Tarvelo");
  EXPECT_EQ(c.icono, Icono::error);
  EXPECT_EQ(c.botones, Botones::aceptar);
  EXPECT_EQ(c.propietario, &v);
}

// An object whose own event handling throws: not bound to anything.
class Rebelde : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Rebelde");
    return QObject::event(e);
  }
};

TEST(Limite, LaAplicacionEsLaUltimaRed) {
  Dialogosguionados dialogos;
  Rebelde r;
  // postEvent takes ownership of the event, which is why it is on the heap and is not deleted
  // here.
  QCoreApplication::postEvent(&r, new QEvent(QEvent::User));
  bool siguio = false;
  QTimer::singleShot(0, [&] { siguio = true; });
  QCoreApplication::processEvents();
  // A second round gives a turn to whatever the first one left queued.
  QCoreApplication::processEvents();
  EXPECT_TRUE(siguio);
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto, u"Rebelde.");
  EXPECT_EQ(dialogos.llamadas[0].cuadro.titulo, u"Tarvelo");
}

}  // namespace
}  // namespace plataforma
