// The three pages of the main window: "Profesores", "Asignaturas" with the
// availability grid, and "Tarvelos".
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/TFEdit.h"
#include "app/contiguidad.h"
#include "app/diseno.h"
#include "platform/botones.h"
#include "platform/edicion.h"
#include "platform/fuentes.h"
#include "platform/listadesplegable.h"
#include "resources/recursos.h"
#include "store/semana.h"

namespace {

const QColor kAzulmarino(0, 0, 128);

// A string view need not end in a null character, so its length is passed along. The result is a
// copy and does not depend on the view's storage.
QString Q(std::u16string_view texto) {
  return QString::fromUtf16(texto.data(), qsizetype(texto.size()));
}

// Plain label owned by padre. It is not placed anywhere yet: the caller adds it to a layout.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  return l;
}

// accesible: the name a screen reader gives the field, the label's beside it.
plataforma::Edicion* Campo(QWidget* padre, const char* nombre, const QString& accesible, int largo,
                           int ancho, const QString& hint = {}) {
  auto* e = new plataforma::Edicion(padre);
  e->setObjectName(QString::fromLatin1(nombre));
  e->setAccessibleName(accesible);
  // largo limits the text and ancho is a width in pixels. Edit2, for instance, passes 2 and 40:
  // two characters in a field 40 pixels wide.
  e->SetMaxLength(largo);
  e->setFixedWidth(ancho);
  // Fields created without a hint, such as Edit6 and Edit7, skip this call.
  if (!hint.isEmpty()) Ponerhint(e, hint);
  return e;
}

// The size set here is a minimum, so a longer caption such as Button2's can still widen the
// button. Auto-default is turned off because in a dialog Qt would let such a button answer the
// Enter key.
QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QString& hint,
                   const QIcon& icono = {}) {
  auto* b = new QPushButton(icono, texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setAutoDefault(false);
  b->setMinimumSize(90, 27);
  Ponerhint(b, hint);
  return b;
}

// palette() gives a read-only view, so a copy is changed and set back. WindowText is the role a
// label draws its text with. Colour and font are separate, so a caller can replace the font and
// keep the blue.
QLabel* Textoazul(QWidget* padre, const char* nombre, const QString& texto) {
  QLabel* l = Etiqueta(padre, nombre, texto);
  l->setFont(plataforma::Fuente(QStringLiteral("Arial"), 13));
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kAzulmarino);
  l->setPalette(p);
  return l;
}

// The tab's index is the order of these calls, and other code depends on it: Nuevoprofesor1Click
// selects page 0 and Nuevaasignatura1Click page 1. The teachers' page must therefore be added
// first and the subjects' page second.
QWidget* Pagina(QTabWidget* paginas, const char* nombre, const QString& texto) {
  auto* w = new QWidget(paginas);
  w->setObjectName(QString::fromLatin1(nombre));
  paginas->addTab(w, texto);
  return w;
}

}  // namespace

// Needs PageControl1 to exist. It creates Edit6 and Edit7, which Limpiarpaneles(0) empties, and
// Nuevoprofesor1Click gives the focus to Edit6.
void TFEdit::Crearpaginadeprofesores() {
  TabSheet1 = Pagina(PageControl1, "TabSheet1", QStringLiteral("Profesores"));
  auto* rejilla = new QGridLayout(TabSheet1);
  rejilla->setContentsMargins(24, 24, 24, 24);
  rejilla->setHorizontalSpacing(10);
  rejilla->setVerticalSpacing(12);
  Label15 = Etiqueta(TabSheet1, "Label15", QStringLiteral("Apellido: "));
  Edit6 = Campo(TabSheet1, "Edit6", QStringLiteral("Apellido"), 29, 260);
  Label16 = Etiqueta(TabSheet1, "Label16", QStringLiteral("Nombre:"));
  Edit7 = Campo(TabSheet1, "Edit7", QStringLiteral("Nombre"), 29, 260);
  Label15->setBuddy(Edit6);
  Label16->setBuddy(Edit7);
  rejilla->addWidget(Label15, 0, 0);
  rejilla->addWidget(Edit6, 0, 1);
  rejilla->addWidget(Label16, 1, 0);
  rejilla->addWidget(Edit7, 1, 1);

  Button1 = Boton(TabSheet1, "Button1", QStringLiteral("Aplicar"),
                  QStringLiteral("Agrega este profesor a la lista"), recursos::Iconoaplicar());
  BitBtn3 = Boton(TabSheet1, "BitBtn3", QStringLiteral("Nuevo"), QStringLiteral("Nuevo profesor"),
                  recursos::Icono(recursos::Imagenprofesor));
  auto* botones = new QHBoxLayout;
  botones->setSpacing(10);
  botones->addWidget(Button1);
  botones->addWidget(BitBtn3);
  botones->addStretch();
  rejilla->addLayout(botones, 2, 1);
  // The widgets fill columns 0 and 1 and rows 0 to 2. The empty column 2 and row 3 take the spare
  // space, which keeps the fields at the top left when the window grows.
  rejilla->setColumnStretch(2, 1);
  rejilla->setRowStretch(3, 1);
}

// Stacks the title, the subject's fields, the button for the hours, a line, and the grid with its
// actions. It also fills botonesdegrilla and casillas, which Deshabilitarcasillas and
// Desactivarcasillas walk without checking for null, so the page must be built before the panels
// are cleared or locked.
void TFEdit::Crearpaginadeasignaturas() {
  TabSheet2 = Pagina(PageControl1, "TabSheet2", QStringLiteral("Asignaturas"));
  auto* columna = new QVBoxLayout(TabSheet2);
  columna->setContentsMargins(16, 12, 16, 12);
  columna->setSpacing(8);

  Label25 = Textoazul(TabSheet2, "Label25", QStringLiteral("Profesor: "));
  // Replaces the 13 size font that Textoazul has just set; the blue comes from the palette and
  // stays.
  Label25->setFont(plataforma::Fuente(QStringLiteral("Arial"), 14, {true, true}));
  columna->addWidget(Label25);

  auto* campos = new QGridLayout;
  campos->setHorizontalSpacing(8);
  campos->setVerticalSpacing(2);
  Label2 = Etiqueta(TabSheet2, "Label2", QStringLiteral("Asignatura:"));
  Edit1 = Campo(TabSheet2, "Edit1", QStringLiteral("Asignatura"), 29, 260, QStringLiteral("Nombre de la asignatura"));
  Label3 = Etiqueta(TabSheet2, "Label3", QStringLiteral("Grupo:"));
  Label4 = Etiqueta(TabSheet2, "Label4", QStringLiteral("Año"));
  Edit2 = Campo(TabSheet2, "Edit2", QStringLiteral("Año"), 2, 40, QStringLiteral("Número mayor o igual que 1"));
  Edit2->Solodigitos = true;
  Label5 = Etiqueta(TabSheet2, "Label5", QStringLiteral("División"));
  Edit3 = Campo(TabSheet2, "Edit3", QStringLiteral("División"), 2, 40, QStringLiteral("Número o letra que identifica a este grupo"));
  // The division may be a number or a letter, as its hint says, so this field takes Mayusculas
  // where its neighbours take Solodigitos.
  Edit3->Mayusculas = true;
  Label6 = Etiqueta(TabSheet2, "Label6", QStringLiteral("Horas Semanales:"));
  Edit4 = Campo(TabSheet2, "Edit4", QStringLiteral("Horas Semanales"), 2, 40, QStringLiteral("Número de horas semanales de esta asignatura"));
  Edit4->Solodigitos = true;
  Label7 = Etiqueta(TabSheet2, "Label7", QStringLiteral("Máx.diaria"));
  Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit5 = Campo(TabSheet2, "Edit5", QStringLiteral("Máx.diaria"), 1, 40, QStringLiteral("Cantidad máxima de clases en un mismo día"));
  Edit5->Solodigitos = true;
  Label8 = Etiqueta(TabSheet2, "Label8", QStringLiteral("Contigüidad"));
  Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ComboBox1 = new plataforma::Listadesplegable(TabSheet2);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Item i is element i of kGradosdecontiguidad, so reordering that table changes what a given
  // combo index means. The first degree is the initial choice.
  for (std::u16string_view grado : tarvelo::kGradosdecontiguidad) ComboBox1->addItem(Q(grado));
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setFixedWidth(120);
  ComboBox1->setAccessibleName(QStringLiteral("Contigüidad"));
  Ponerhint(ComboBox1, Q(tarvelo::kHintdecontiguidad));

  Label2->setBuddy(Edit1);
  Label4->setBuddy(Edit2);
  Label5->setBuddy(Edit3);
  Label6->setBuddy(Edit4);
  Label7->setBuddy(Edit5);
  Label8->setBuddy(ComboBox1);
  // Row 0: the name and the contiguity; row 1: the small titles over the
  // group's two fields; row 2: the group and the hours.
  campos->addWidget(Label2, 0, 0);
  // Spans columns 1 to 4, so the 260 pixel field does not stretch the narrow group column below
  // it. Label8 likewise covers columns 5 and 6, above Label7 and Edit5.
  campos->addWidget(Edit1, 0, 1, 1, 4);
  campos->addWidget(Label8, 0, 5, 1, 2);
  campos->addWidget(ComboBox1, 0, 7);
  campos->addWidget(Label4, 1, 1);
  campos->addWidget(Label5, 1, 2);
  campos->addWidget(Label3, 2, 0);
  campos->addWidget(Edit2, 2, 1);
  campos->addWidget(Edit3, 2, 2);
  campos->addWidget(Label6, 2, 3, Qt::AlignRight);
  campos->addWidget(Edit4, 2, 4);
  campos->addWidget(Label7, 2, 5);
  campos->addWidget(Edit5, 2, 6);
  // Column 3 holds the right-aligned Label6, and the minimum width keeps it apart from Edit3.
  // Column 8 is empty and absorbs the spare width.
  campos->setColumnMinimumWidth(3, 110);
  campos->setColumnStretch(8, 1);
  columna->addLayout(campos);

  Button2 = Boton(TabSheet2, "Button2", QStringLiteral("Ingresar horas disponibles"),
                  QStringLiteral("Habilita la grilla"));
  auto* fila = new QHBoxLayout;
  fila->addWidget(Button2);
  fila->addStretch();
  columna->addLayout(fila);

  Bevel2 = new QFrame(TabSheet2);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  columna->addWidget(Bevel2);

  // The grid: day buttons over the columns, period buttons beside the rows;
  // box n is day (n - 1) / 9, period (n - 1) % 9.
  auto* abajo = new QHBoxLayout;
  auto* grilla = new QGridLayout;
  grilla->setHorizontalSpacing(2);
  grilla->setVerticalSpacing(1);
  // Indexed by d in the loop below, so kDias must not exceed the six names given here.
  const QString dias[] = {QStringLiteral("Lun"), QStringLiteral("Mar"), QStringLiteral("Mié"),
                          QStringLiteral("Jue"), QStringLiteral("Vie"), QStringLiteral("Sáb")};
  for (int d = 0; d < tarvelo::kDias; ++d) {
    auto* b = new plataforma::Botonrapido(TabSheet2);
    b->setObjectName(QStringLiteral("SpeedButton") + QString::number(4 + d));
    b->setText(dias[d]);
    // Days carry Tag 0 to 5, the same number as their slot in botonesdegrilla. Their object names
    // start at SpeedButton4.
    b->Tag = d;
    b->setAccessibleName(Q(tarvelo::nombresdedias[std::size_t(d)]));
    b->setFixedSize(52, 22);
    b->setEnabled(false);
    grilla->addWidget(b, 0, d + 1);
    botonesdegrilla[std::size_t(d)] = b;
  }
  for (int h = 0; h < tarvelo::kHoras; ++h) {
    auto* b = new plataforma::Botonrapido(TabSheet2);
    b->setObjectName(QStringLiteral("SpeedButton") + QString::number(10 + h));
    b->setText(Q(tarvelo::nombresdehoras[std::size_t(h)]));
    // Period tags follow on from the six days: h = 0 gives Tag 6 and the name SpeedButton10. The 6
    // and the 10 are literals while the slot uses kDias, so a change in the number of days must be
    // carried to all three.
    b->Tag = 6 + h;
    b->setFixedSize(36, 22);
    b->setEnabled(false);
    grilla->addWidget(b, h + 1, 0);
    botonesdegrilla[std::size_t(tarvelo::kDias + h)] = b;
  }
  // Boxes are numbered from 1, down each day's column before moving to the next day. kCeldas has
  // to equal kDias times kHoras, or the lookup of the day's name would run past its table.
  for (int n = 1; n <= tarvelo::kCeldas; ++n) {
    auto* c = new QCheckBox(TabSheet2);
    c->setObjectName(QStringLiteral("CheckBox") + QString::number(n));
    // Its day and period, "Lunes 1ª": the box has no caption of its own.
    c->setAccessibleName(Q(tarvelo::nombresdedias[std::size_t((n - 1) / tarvelo::kHoras)]) +
                         QLatin1Char(' ') +
                         Q(tarvelo::nombresdehoras[std::size_t((n - 1) % tarvelo::kHoras)]));
    // Boxes start locked, the state Deshabilitarcasillas returns them to. Disabling does not
    // untick a box: Limpiarpaneles does that separately, and just for modo 0.
    c->setEnabled(false);
    // The extra 1 skips the header row and column. Box 12 gives 11 / 9 = 1 and 11 % 9 = 2, so it
    // is the second day's third period, placed at row 3, column 2 and kept in casillas[11].
    grilla->addWidget(c, (n - 1) % tarvelo::kHoras + 1, (n - 1) / tarvelo::kHoras + 1,
                      Qt::AlignCenter);
    casillas[std::size_t(n - 1)] = c;
  }
  abajo->addLayout(grilla);
  abajo->addStretch();

  BtnAplicar = Boton(TabSheet2, "BtnAplicar", QStringLiteral("Aplicar"),
                     QStringLiteral("Agregar esta asignatura a la lista"), recursos::Iconoaplicar());
  BitBtn2 = Boton(TabSheet2, "BitBtn2", QStringLiteral("Nueva"), QStringLiteral("Nueva asignatura"),
                  recursos::Icono(recursos::Imagenasignatura));
  auto* acciones = new QVBoxLayout;
  // Stretch before the buttons pushes them to the foot of the grid, as the one in abajo pushes
  // them to the right edge.
  acciones->addStretch();
  acciones->addWidget(BtnAplicar);
  acciones->addWidget(BitBtn2);
  abajo->addLayout(acciones);
  columna->addLayout(abajo);
  columna->addStretch();
}

// Must come before Enlazarmanejadores, which connects BitBtn5. BitBtn4 is not connected there.
void TFEdit::Crearpaginadetarvelos() {
  TabSheet3 = Pagina(PageControl1, "TabSheet3", QStringLiteral("Tarvelos"));
  auto* rejilla = new QGridLayout(TabSheet3);
  rejilla->setContentsMargins(24, 24, 24, 24);
  rejilla->setHorizontalSpacing(16);
  rejilla->setVerticalSpacing(16);
  BitBtn5 = Boton(TabSheet3, "BitBtn5", QStringLiteral("Consultar"),
                  QStringLiteral("Consulta un tarvelo ya generado"),
                  recursos::Icono(recursos::Imagenconsultar));
  StaticText2 = Textoazul(TabSheet3, "StaticText2", QStringLiteral("Muestra los tarvelos ya generados"));
  BitBtn4 = Boton(TabSheet3, "BitBtn4", QStringLiteral("Generar"),
                  QStringLiteral("Inicia el proceso de ordenación"),
                  recursos::Icono(recursos::Imagengenerar));
  StaticText1 = Textoazul(TabSheet3, "StaticText1",
                          QStringLiteral("Construye un nuevo tarvelo con los datos ingresados"));
  // Overrides the 90 by 27 minimum from Boton, so that these two buttons stand larger than those
  // on the other pages and have room for 24 pixel icons.
  for (QPushButton* b : {BitBtn5, BitBtn4}) {
    b->setMinimumSize(120, 34);
    b->setIconSize(QSize(24, 24));
  }
  rejilla->addWidget(BitBtn5, 0, 0);
  rejilla->addWidget(StaticText2, 0, 1);
  rejilla->addWidget(BitBtn4, 1, 0);
  rejilla->addWidget(StaticText1, 1, 1);
  // Column 2 and row 2 hold nothing and take the spare space, so each button stays next to its
  // explanation.
  rejilla->setColumnStretch(2, 1);
  rejilla->setRowStretch(2, 1);
}
