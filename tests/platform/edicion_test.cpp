/*
 * Drives an Edicion with simulated keys, clipboard pastes and its context menu, and checks which
 * characters reach its text. Typed and pasted characters meet the same rules: the OnKeyPress hook,
 * which drops a character by setting it to 0, the digits-only and upper-case switches, and the
 * length limit. The fixture gives each test a fresh widget, but the clipboard belongs to the
 * application, so a test that pastes fills it first.
 */
#include "platform/edicion.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <memory>

namespace plataforma {
namespace {

class Edit : public ::testing::Test {
 protected:
  Edit() : e(std::make_unique<Edicion>()) {}
  void Pegar(const QString& texto) {
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(e.get(), Qt::Key_V, Qt::ControlModifier);
  }
  std::unique_ptr<Edicion> e;
};

TEST_F(Edit, LargoMaximoDigitosYMayusculas) {
  e->SetMaxLength(2);
  e->Solodigitos = true;
  // The "a" is dropped without using up a place, so "1" and "2" fill the limit of two and "3"
  // finds no room.
  QTest::keyClicks(e.get(), "1a23");
  EXPECT_EQ(e->Text(), QStringLiteral("12"));

  auto d = std::make_unique<Edicion>();
  d->SetMaxLength(2);
  d->Mayusculas = true;
  QTest::keyClicks(d.get(), "bc");
  EXPECT_EQ(d->Text(), QStringLiteral("BC"));
}

TEST_F(Edit, LoPegadoPasaPorLasMismasReglas) {
  e->Solodigitos = true;
  e->SetMaxLength(3);
  // Without "x" and the line break, "4567" is left, and the limit of three cuts it to "456":
  // dropped characters do not count towards it.
  Pegar(QStringLiteral("4x5\n67"));
  EXPECT_EQ(e->Text(), QStringLiteral("456"));
}

TEST_F(Edit, ElFiltroVeCadaCaracterConElTextoAnterior) {
  // The division edit's rule: no "0" as the first character.
  std::u16string vistas;
  e->OnKeyPress = [&](char16_t& tecla) {
    vistas += tecla;
    // Text() must already hold the characters accepted so far in the same paste. The first "0"
    // finds it empty and goes; the last one finds "1" and stays.
    if (tecla == u'0' && e->Text().isEmpty()) tecla = 0;
    if (tecla == u'x') tecla = 0;
  };
  Pegar(QStringLiteral("0x10"));
  EXPECT_EQ(e->Text(), QStringLiteral("10"));
  // Ctrl+V itself first, as the control character it types, then the text.
  EXPECT_EQ(vistas, u"\x16" u"0x10");
  vistas.clear();
  QTest::keyClick(e.get(), Qt::Key_Backspace);
  EXPECT_EQ(vistas, u"\b");
  EXPECT_EQ(e->Text(), QStringLiteral("1"));
}

// Enter, Escape and Ctrl+letter reach the filter as control characters; one
// it drops does nothing: a dropped Ctrl+V pastes nothing.
TEST_F(Edit, LasTeclasDeControlPasanPorElFiltro) {
  std::u16string vistas;
  bool soltar = false;
  e->OnKeyPress = [&](char16_t& tecla) {
    vistas += tecla;
    if (soltar) tecla = 0;
  };
  QTest::keyClick(e.get(), Qt::Key_Return);
  QTest::keyClick(e.get(), Qt::Key_Escape);
  QTest::keyClick(e.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(vistas, (std::u16string{13, 27, 3}));
  QGuiApplication::clipboard()->setText(QStringLiteral("12"));
  soltar = true;
  vistas.clear();
  // The hook records 22 before zeroing it, which shows that the key did arrive and that the drop
  // alone kept the text empty.
  QTest::keyClick(e.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(vistas, (std::u16string{22}));
  EXPECT_TRUE(e->Text().isEmpty());
}

TEST_F(Edit, ElFiltroPuedeImpedirElBorrado) {
  e->SetText(QStringLiteral("AB"));
  e->OnKeyPress = [](char16_t& tecla) {
    if (tecla == u'\b') tecla = 0;
  };
  // Puts the cursor after "AB"; at the start of the text Backspace would have nothing to delete
  // and the test would pass without the filter.
  QTest::keyClick(e.get(), Qt::Key_End);
  QTest::keyClick(e.get(), Qt::Key_Backspace);
  EXPECT_EQ(e->Text(), QStringLiteral("AB"));
}

TEST_F(Edit, MarcaDeModificacionPropia) {
  std::vector<bool> alcambiar;
  e->OnChange = [&] { alcambiar.push_back(e->Modified()); };
  EXPECT_FALSE(e->Modified());
  QTest::keyClicks(e.get(), "ab");
  EXPECT_TRUE(e->Modified());
  e->SetText(QStringLiteral("cd"));
  EXPECT_FALSE(e->Modified());
  const std::vector<bool> esperado = {true, true, false};
  EXPECT_EQ(alcambiar, esperado);  // cleared before the program's change event
  Pegar(QStringLiteral("ef"));
  EXPECT_EQ(alcambiar.size(), 4u);  // one change event for one paste
  EXPECT_TRUE(e->Modified());
}

TEST_F(Edit, ElMenuContextualPegaPorElFiltro) {
  e->OnKeyPress = [](char16_t& tecla) {
    if (tecla == u'x') tecla = 0;
  };
  QGuiApplication::clipboard()->setText(QStringLiteral("axb"));
  // The caller owns the returned menu.
  std::unique_ptr<QMenu> menu(e->Menucontextual());
  int pegadas = 0;
  for (QAction* accion : menu->actions()) {
    if (!accion->isEnabled() || accion->text().isEmpty()) continue;
    if (accion->text().contains(QStringLiteral("Pegar")) ||
        accion->text().contains(QStringLiteral("Paste"))) {
      accion->trigger();
      ++pegadas;
    }
  }
  // Counting the triggered entries shows that exactly one enabled paste entry was found, under its
  // Spanish or English label.
  EXPECT_EQ(pegadas, 1);
  EXPECT_EQ(e->Text(), QStringLiteral("ab"));
}

}  // namespace
}  // namespace plataforma
