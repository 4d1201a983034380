// The viewer's grid as its form draws it, painted offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCollator>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>

#include "platform/grilla.h"
#include "tests/viewer/consulta.h"
#include "viewercore/celdas.h"
#include "viewercore/colacion.h"
#include "viewercore/dibujo.h"

namespace tarvelo {
namespace {

// The viewer's grid as the form draws it, painted offscreen; the font style
// each cell's text was written in is noted.
class Vista {
 public:
  // Keeps a copy of the form's own draw handler and installs one that calls it first, so the cell
  // is painted as usual. The font style is read from the canvas straight afterwards, which gives
  // the style the handler left set for that cell. The lambda holds this, so a Vista must stay
  // where it was built.
  explicit Vista(QWidget* dueno) : consulta(dueno), grilla(*consulta.DrawGrid1) {
    auto dibujar = grilla.OnDrawCell;
    grilla.OnDrawCell = [this, dibujar](plataforma::Lienzo& lienzo, int c, int f, const QRect& r) {
      dibujar(lienzo, c, f, r);
      negrita[c][f] = lienzo.FontStyle().negrita;
    };
  }
  // Renders the grid into an image of its own size. The draw handler runs during this call, so
  // negrita holds nothing but false until the first Pintar.
  QImage Pintar() {
    QImage imagen(grilla.size(), QImage::Format_RGB32);
    grilla.render(&imagen);
    return imagen;
  }
  // The fill of a cell, read at its lower right corner, away from its text.
  QColor Fondo(const QImage& imagen, int c, int f) {
    // QRect's right() and bottom() are the last pixels inside the rectangle; one less steps in
    // once more, so a cell spanning x 0 to 99 is read at x 98.
    QRect r = grilla.CellRect(c, f);
    return imagen.pixelColor(r.right() - 1, r.bottom() - 1);
  }
  // Sends a left press with no release. sendEvent delivers it before returning, so the selection
  // can be checked or painted on the next line.
  void Clic(int c, int f) {
    QPoint p = grilla.CellRect(c, f).center();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(grilla.mapToGlobal(p)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grilla, &e);
  }

  // Must stay the first member: the references below bind to parts of it, and members are
  // initialised in the order they are declared.
  TFConsulta consulta;
  plataforma::Grilla& grilla;
  Celdas& celdas = consulta.celdas;
  std::u16string& seleccion = consulta.seleccion;
  // Indexed column first, then row, with the fixed column and row counted, unlike celdas, which
  // holds the body cells alone.
  bool negrita[kColumnasdegrilla][kFilasdegrilla] = {};
};

class Grilladeconsulta : public prueba::Pruebadeconsulta {};

Tablasdeconsulta Tablasdeprueba() { return prueba::Tablasdeescuela(prueba::Escueladeprueba()); }

const QColor kCeleste(166, 202, 240);
const QColor kBlanco(255, 255, 255);

TEST_F(Grilladeconsulta, FijasEnColorDeAyudaYEnNegritaCuerpoEnBlancoYNormal) {
  Vista v(&dueno);
  v.celdas = Celdasdeprofesor(Tablasdeprueba(), u"P\u00E9rez, Ana");
  QImage imagen = v.Pintar();
  for (int c = 0; c < kColumnasdegrilla; ++c)
    for (int f = 0; f < kFilasdegrilla; ++f) {
      bool fija = c == 0 || f == 0;
      EXPECT_EQ(v.Fondo(imagen, c, f), fija ? v.grilla.FixedColor() : kBlanco) << c << "," << f;
      if (fija) {
        EXPECT_TRUE(v.negrita[c][f]) << c << "," << f;
      }
    }
  // One filled body cell stands for the normal style.
  EXPECT_FALSE(v.negrita[1][2]);  // Monday 2nd: Química
  // If the fixed colour were white too, the fill checks above could not tell fixed cells from body
  // cells.
  EXPECT_NE(v.grilla.FixedColor(), kBlanco);
}

// Selecting a cell highlights every body cell with exactly its text, and
// selecting an empty one removes every highlight.
TEST_F(Grilladeconsulta, ResaltadoDeLaSeleccion) {
  Vista v(&dueno);
  v.celdas = Celdasdeprofesor(Tablasdeprueba(), u"P\u00E9rez, Ana");
  // Differs from the text of cell 1,3 in case alone, so neither may light up when the other is
  // clicked. Body cell [5][8] is drawn at grid cell 6,9.
  v.celdas[5][8] = u"lengua 2\u00BA \"B\"";
  v.consulta.show();
  struct Caso {
    int c, f;  // the cell clicked
    std::vector<std::pair<int, int>> celestes;
  } casos[] = {
      {1, 3, {{1, 3}, {3, 5}}},          // Lengua 2º "B": Monday 3rd, Wednesday 5th
      {4, 4, {{1, 2}, {4, 4}}},          // Química 10º "1"
      {2, 2, {}},                        // an empty cell
      {6, 9, {{6, 9}}},                  // only the one in lower case
  };
  // The cases share one form and run in order: the empty cell is clicked while Química is still
  // highlighted, so that case shows the highlight being removed.
  for (const Caso& caso : casos) {
    v.Clic(caso.c, caso.f);
    QImage imagen = v.Pintar();
    for (int c = 1; c < kColumnasdegrilla; ++c)
      for (int f = 1; f < kFilasdegrilla; ++f) {
        bool celeste = std::find(caso.celestes.begin(), caso.celestes.end(), std::pair(c, f)) !=
                       caso.celestes.end();
        EXPECT_EQ(v.Fondo(imagen, c, f), celeste ? kCeleste : kBlanco)
            << "clic " << caso.c << "," << caso.f << " celda " << c << "," << f;
      }
  }
}

// After another view is chosen, the cells whose text equals the selection
// kept from before are highlighted.
TEST_F(Grilladeconsulta, LaSeleccionSobreviveAlCambioDeVista) {
  Vista v(&dueno);
  Tablasdeconsulta t = Tablasdeprueba();
  v.celdas = Celdasdegrupo(t, u"1\u00BA \"A\"");
  v.consulta.show();
  v.Clic(1, 1);
  EXPECT_EQ(v.seleccion, u"Matem\u00E1tica");
  // Replaces the form's cells in place without touching its selection.
  v.celdas = Celdasdegrupo(t, u"10\u00BA \"1\"");
  EXPECT_EQ(v.Fondo(v.Pintar(), 1, 1), kBlanco);
  // Column 4, row 0 of the body is grid cell 5,1, one further each way for the fixed column and
  // row.
  v.celdas[4][0] = u"Matem\u00E1tica";
  EXPECT_EQ(v.Fondo(v.Pintar(), 5, 1), kCeleste);
}

// The lists' order is the one Qt's Spanish collator gives, case aside.
TEST(Compararespanol, ComoElColadorEspanolDeQt) {
  // Numeric mode stays at its default, off, so digits compare one by one and "Aula 10" comes
  // before "Aula 9".
  QCollator colador(QLocale(QLocale::Spanish, QLocale::Spain));
  colador.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::u16string> textos = {
      u"", u" ", u"a", u"A", u"\u00E1", u"\u00C1", u"ab", u"Ab", u"\u00C1lvarez, Luis", u"Alvarez, Luis",
      u"alonso, pedro", u"Avila, Rosa", u"\u00C1vila, Rosa", u"Bravo, Ana", u"Munoz, Ana", u"Mu\u00F1oz, Ana",
      u"MU\u00D1OZ, ANA", u"Muza, Juan", u"Mu\u00F1iz", u"N\u00FA\u00F1ez", u"Nu\u00F1ez", u"\u00D1and\u00FA",
      u"Ocaña", u"O'Neill, Sean", u"De la Fuente, Ana", u"Del R\u00EDo, Juan", u"Garc\u00EDa-L\u00F3pez, Bea",
      u"Garc\u00EDa, Ana", u"Garc\u00EDa Lopez, Carlos", u"Pe\u00F1a", u"Pena", u"P\u00E9rez", u"Perez",
      u"\u00C7elik", u"Celik", u"Zu\u00F1iga", u"Zoe", u"Chac\u00F3n", u"Cuesta", u"Llorente", u"Luna",
      u"M\u00FCller", u"Muller", u"Mull", u"\u00DFtraße", u"Stra\u00DFe", u"Strasse", u"\u00C6sir", u"Aesir",
      u"Jos\u00E9 Mar\u00EDa", u"Jose Maria", u"10\u00BA \"A\"", u"1\u00BA \"A\"", u"1\u00BA \"B\"",
      u"1\u00BA \"b\"", u"2\u00BA \"10\"", u"2\u00BA \"2\"", u"2\u00BA \"A\"", u"0\u00BA \"F\"",
      u"-1\u00BA \"A\"", u"3\u00BA \"\"", u"1\u00AA", u"1a", u"1o", u"ð", u"d", u"e", u"Ø", u"o",
      u"p", u"Pujol i Ferr\u00E0", u"Col\u00B7legi", u"Collegi", u"Ca\u00F1ete", u"Canete", u"Can\u00E9",
      u"G\u00FCell", u"Guell", u"Guel", u"Aula 10", u"Aula 9", u"Aula-9", u"Aula.9", u"Aula_9", u"Aula/9",
      u"Aula (9)", u"Aula \"9\"", u"Aula 9\u00AA", u"Aula 9\u00BA", u"Aula  9", u"\u00BFQu\u00E9?", u"\u00A1Ya!",
      u"Ya", u"N\u00FA\u00F1ez-Ortega", u"Nu\u00F1ez Ortega", u"\u00E0", u"\u00E2", u"\u00E4", u"\u00E3",
      u"\u00E5", u"\u00E8", u"\u00EA", u"\u00EB", u"\u00EC", u"\u00EF", u"\u00F2", u"\u00F4", u"\u00F6",
      u"\u00F5", u"\u00F9", u"\u00FB", u"\u00FC", u"\u00FD", u"\u00FF", u"y", u"z", u"\u0141\u00F3d\u017A", u"Lodz", u"\u0160koda", u"Skoda", u"\u00CEle", u"Ile", u"Ilf",
  };
  int distintos = 0;
  // Takes both orders of each pair and each text with itself, so ties and reversed comparisons are
  // covered too.
  for (const auto& a : textos)
    for (const auto& b : textos) {
      int nuestro = Compararespanol(a, b);
      int qt = colador.compare(QString::fromStdU16String(a), QString::fromStdU16String(b));
      // Only the sign of a comparison has meaning, so both results are cut down to -1, 0 or 1: for
      // -7 this is 0 - 1 = -1.
      nuestro = (nuestro > 0) - (nuestro < 0);
      qt = (qt > 0) - (qt < 0);
      if (nuestro != qt) {
        ++distintos;
        // Does not stop the test, so a single run lists every pair that disagrees.
        ADD_FAILURE() << QString::fromStdU16String(a).toStdString() << " / "
                      << QString::fromStdU16String(b).toStdString() << ": " << nuestro << " vs " << qt;
      }
    }
  EXPECT_EQ(distintos, 0);
}

}  // namespace
}  // namespace tarvelo
