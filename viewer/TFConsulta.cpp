#include "viewer/TFConsulta.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>

#include "platform/documentos.h"
#include "platform/fuentes.h"
#include "platform/paginas.h"
#include "platform/grilla.h"
#include "resources/recursos.h"
#include "store/directorios.h"
#include "store/texto.h"
#include "viewercore/dibujo.h"
#include "viewer/servicios.h"
#include "viewercore/textos.h"

namespace {

// The design's client area below the menu bar; the window manager's frame
// lies outside it (the design's 944 x 505 window and 751 smallest width
// counted a frame of 16 pixels across).
constexpr int kAnchocliente = 928;
constexpr int kAltocliente = 446;
constexpr int kAnchominimo = 751 - 16;
constexpr int kAltobarradeestado = 19;
// The grid's place: anchored to the left, top and right edges.
constexpr int kIzquierdagrilla = 15;
constexpr int kArribagrilla = 96;
constexpr int kAnchogrilla = 899;
constexpr int kAltogrilla = 313;
constexpr int kMargenderecho = kAnchocliente - kIzquierdagrilla - kAnchogrilla;
// The shift buttons' frame.
constexpr int kIzquierdagrupo = 303;

QString Q(std::u16string_view texto) {
  return QString::fromUtf16(texto.data(), qsizetype(texto.size()));
}

QRadioButton* Botondecolor(QWidget* padre, const char* nombre, const QString& texto, int tag,
                           const QColor& fondo, const QColor& letra) {
  auto* b = new QRadioButton(texto, padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setProperty("Tag", tag);
  QPalette p = b->palette();
  p.setColor(QPalette::Window, fondo);
  p.setColor(QPalette::Button, fondo);
  p.setColor(QPalette::WindowText, letra);
  p.setColor(QPalette::ButtonText, letra);
  b->setPalette(p);
  b->setBackgroundRole(QPalette::Window);
  b->setAutoFillBackground(true);
  return b;
}

QAction* Accion(QMenu* menu, const char* nombre, const QString& texto) {
  QAction* a = menu->addAction(texto);
  a->setObjectName(QString::fromLatin1(nombre));
  return a;
}

QMenu* Menu(QWidget* padre, const char* nombre, const QString& texto) {
  auto* m = new QMenu(texto, padre);
  m->setObjectName(QString::fromLatin1(nombre));
  return m;
}

void Ponerimagen(QAction* accion, int indice) {
  const tarvelo::Serviciosdeconsulta& s = tarvelo::Serviciosdelaconsulta();
  if (s.imagen) accion->setIcon(s.imagen(indice));
}

}  // namespace

TFConsulta::TFConsulta(QWidget* Owner)
    : plataforma::Formulario(Owner) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  SetCaption(Q(tarvelo::kTitulodeconsulta));
  setFont(plataforma::Fuente(QStringLiteral("MS Sans Serif"), 11));
  Crearcontroles();
  Enlazarmanejadores();

  // Only the width follows the user; the height stays that of the design.
  const int alto = Altodemenu() + kAltocliente;
  setMinimumSize(kAnchominimo, alto);
  setMaximumHeight(alto);
  resize(kAnchocliente, alto);
  Colocarcontroles();
  FormResize(this);
  DrawGrid1->SetColWidth(0, tarvelo::kAnchoprimeracolumna);

  if (Owner && Owner->isWindow()) {
    SetCaption(Owner->windowTitle());
    titulo = Caption().toStdU16String();
  }
  Limpiarceldas();
  directorio = tarvelo::Directoriodedatos();
  if (const int e = tarvelo::Mirarcarpetadeconsulta(directorio)) {
    // Said over the window the user is looking at: the viewer never shows.
    // A look that failed is told with its cause.
    plataforma::Cuadrodemensaje cuadro = tarvelo::Cuadrodecarpetainaccesible(directorio, e == ENOENT ? 0 : e);
    cuadro.propietario = Owner ? Owner->window() : nullptr;
    plataforma::Servicio().Mensaje(cuadro);
    throw tarvelo::Consultasincarpeta();
  }
}

TFConsulta::~TFConsulta() {
  // Whatever a viewer that never closed still holds (a failed load, a test).
  Liberardatos();
}

void TFConsulta::Crearcontroles() {
  Crearmenu();

  PageControl1 = new plataforma::Paginas(this, 100);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2 = new QWidget(PageControl1);
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet1, QStringLiteral("Profesores"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Grupos"));
  PageControl1->setCurrentIndex(0);

  // Lists that take no typed text; their entries come sorted (Compararespanol).
  ComboBox1 = new QComboBox(TabSheet1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(11, 16, 184, 21);
  ComboBox1->setAccessibleName(QStringLiteral("Profesor"));
  ComboBox2 = new QComboBox(TabSheet2);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  ComboBox2->setGeometry(15, 16, 145, 21);
  ComboBox2->setAccessibleName(QStringLiteral("Grupo"));

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->resize(510, 41);
  RadioButton1 = Botondecolor(GroupBox1, "RadioButton1", QStringLiteral("Ma\u00F1ana"), 1,
                              QColor(0, 255, 0), QColor(0, 0, 0));
  RadioButton2 = Botondecolor(GroupBox1, "RadioButton2", QStringLiteral("Tarde"), 2,
                              QColor(0, 128, 128), QColor(255, 255, 255));
  RadioButton3 = Botondecolor(GroupBox1, "RadioButton3", QStringLiteral("Noche"), 3,
                              QColor(0, 128, 0), QColor(255, 255, 0));
  int x = 45;
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) {
    b->setGeometry(x, 11, 100, 21);
    x += 160;
  }

  DrawGrid1 = new plataforma::Grilla(this, tarvelo::kColumnasdegrilla, tarvelo::kFilasdegrilla);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  DrawGrid1->setAccessibleName(QStringLiteral("Tarvelo"));
  DrawGrid1->setFont(plataforma::Fuente(QStringLiteral("Arial"), 11));
  DrawGrid1->SetDefaultColWidth(80);
  DrawGrid1->SetDefaultRowHeight(tarvelo::kAltodefila);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

  // Both lie over the pages' area.
  GroupBox1->raise();
  DrawGrid1->raise();

  SaveDialog1.propietario = this;
  SaveDialog1.filtro = u"P\u00E1gina Web|*.html";
  SaveDialog1.extension = u"html";
  SaveDialog1.confirmarsobrescribir = true;
}

void TFConsulta::Crearmenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

  Archivo1 = Menu(MainMenu1, "Archivo1", QStringLiteral("Archivo"));
  Exportar1 = Menu(Archivo1, "Exportar1", QStringLiteral("Guardar tarvelo de..."));
  Esteprofesor1 = Accion(Exportar1, "Esteprofesor1", QStringLiteral("Este profesor"));
  Profesores2 = Accion(Exportar1, "Profesores2", QStringLiteral("Todos los profesores"));
  Estegrupo1 = Accion(Exportar1, "Estegrupo1", QStringLiteral("Este grupo"));
  Cursos2 = Accion(Exportar1, "Cursos2", QStringLiteral("Todos los grupos"));
  Archivo1->addMenu(Exportar1);
  Imprimir1 = Menu(Archivo1, "Imprimir1", QStringLiteral("Imprimir"));
  Profesores1 = Accion(Imprimir1, "Profesores1", QStringLiteral("Profesores"));
  Cursos1 = Accion(Imprimir1, "Cursos1", QStringLiteral("Grupos"));
  Fichaenblanco1 = Accion(Imprimir1, "Fichaenblanco1", QStringLiteral("Ficha en blanco"));
  Ponerimagen(Archivo1->addMenu(Imprimir1), recursos::Imagenimprimir);
  N2 = Archivo1->addSeparator();
  N2->setObjectName(QStringLiteral("N2"));
  Cerrar1 = Accion(Archivo1, "Cerrar1", QStringLiteral("Cerrar"));
  Ponerimagen(Cerrar1, recursos::Imagencerrar);
  MainMenu1->addMenu(Archivo1);

  Ayuda1 = Menu(MainMenu1, "Ayuda1", QStringLiteral("Ayuda"));
  Contenido1 = Accion(Ayuda1, "Contenido1", QStringLiteral("Ayuda de Tarvelo"));
  Contenido1->setShortcut(QKeySequence(Qt::Key_F1));
  Ponerimagen(Contenido1, recursos::Imagenayuda);
  Acercade1 = Accion(Ayuda1, "Acercade1", QStringLiteral("Acerca de Tarvelo"));
  MainMenu1->addMenu(Ayuda1);
}

void TFConsulta::Enlazarmanejadores() {
  OnClose = [this](plataforma::Accion& accion) { FormClose(this, accion); };
  Enlazar(Cerrar1, &QAction::triggered, &TFConsulta::Cerrar1Click);
  Enlazar(Contenido1, &QAction::triggered, &TFConsulta::Contenido1Click);
  Enlazar(Acercade1, &QAction::triggered, &TFConsulta::Acercade1Click);
  Enlazarimpresion();
  Enlazarpaginas();
  // A radio button's handler runs when it turns checked, by the user or by code.
  for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
    plataforma::Conectar(b, &QRadioButton::toggled, this, [this, b](bool marcado) {
      if (marcado) RadioButton1Click(b);
    });
  // The lists' change events are the user's choices only.
  Enlazar(ComboBox1, &QComboBox::activated, &TFConsulta::ComboBox1Change);
  Enlazar(ComboBox2, &QComboBox::activated, &TFConsulta::ComboBox2Change);
  Enlazar(PageControl1, &QTabWidget::currentChanged, &TFConsulta::PageControl1Change);
  DrawGrid1->OnDrawCell = [this](plataforma::Lienzo& lienzo, int c, int f, const QRect& r) {
    DrawGrid1DrawCell(DrawGrid1, c, f, r, lienzo);
  };
  // The grid runs it inside the exception boundary and keeps its cell on a failure.
  DrawGrid1->OnSelectCell = [this](int c, int f, bool& permitir) {
    DrawGrid1SelectCell(DrawGrid1, c, f, permitir);
  };
}

int TFConsulta::Altodemenu() const { return MainMenu1->sizeHint().height(); }

void TFConsulta::Colocarcontroles() {
  const int arriba = Altodemenu();
  const int ancho = width();
  MainMenu1->setGeometry(0, 0, ancho, arriba);
  PageControl1->setGeometry(0, arriba, ancho, kAltocliente - kAltobarradeestado);
  StatusBar1->setGeometry(0, arriba + kAltocliente - kAltobarradeestado, ancho, kAltobarradeestado);
  // The shift buttons keep their place, anchored to the left and top edges.
  GroupBox1->move(kIzquierdagrupo, arriba + 24);
  DrawGrid1->setGeometry(kIzquierdagrilla, arriba + kArribagrilla,
                         std::max(ancho - kIzquierdagrilla - kMargenderecho, 0), kAltogrilla);
}

void TFConsulta::resizeEvent(QResizeEvent* evento) {
  plataforma::Formulario::resizeEvent(evento);
  Colocarcontroles();
  plataforma::Ejecutar(this, [this] { FormResize(this); });
}

// Closing.

void TFConsulta::FormClose(QObject*, plataforma::Accion& Action) {
  Liberardatos();
  // The opener destroys the viewer once its modal run has returned.
  Action = plataforma::Accion::ocultar;
}

void TFConsulta::Cerrar1Click(QObject*) { Close(); }

void TFConsulta::Liberardatos() {
  // The shift's files were read whole and closed by the load (a file opened
  // by a step whose reader never ran closes with the reader); the tables go.
  lectura.reset();
  tablas = tarvelo::Tablasdeconsulta();
}

// Shift selection and lists.

QRadioButton* TFConsulta::Botondeturno(std::int32_t t) const {
  return t == 1 ? RadioButton1 : t == 2 ? RadioButton2 : RadioButton3;
}

void TFConsulta::Marcarturno(std::int32_t t) {
  QRadioButton* boton = Botondeturno(t);
  if (boton->isChecked()) return;
  {
    const QSignalBlocker bloqueo(boton);
    boton->setChecked(true);
  }
  RadioButton1Click(boton);
}

void TFConsulta::RadioButton1Click(QObject* Sender) {
  auto* boton = qobject_cast<QRadioButton*>(Sender);
  if (!boton) return;
  turno = boton->property("Tag").toInt();

  // Nothing of the shift shown before stays, whatever happens below: not
  // even an error of the load leaves its data, or its name in the caption.
  Liberardatos();
  ComboBox1->clear();
  ComboBox2->clear();
  Limpiarceldas();
  SetCaption(Q(tarvelo::Titulodeconsulta(titulo, turno)));
  bool completa = false;
  try {
    completa = tarvelo::Leerenorden(*this);
  } catch (...) {
    Liberardatos();
    throw;
  }
  const std::vector<std::u16string> mensajes = std::move(Lectura().mensajes);
  const bool cerrar = Lectura().cerrar;
  lectura.reset();
  if (!completa) DrawGrid1->Repaint();
  for (const std::u16string& mensaje : mensajes) plataforma::Servicio().Mostrarmensaje(mensaje);
  // The teacher file could not be read whole: a viewer on the screen closes.
  if (cerrar) SetModalResult(plataforma::mrCancel);
  if (!completa) return;

  for (const std::u16string& p : tablas.listaprofesores) ComboBox1->addItem(Q(p));
  ComboBox1->setCurrentIndex(0);
  for (const std::u16string& g : tablas.listagrupos) ComboBox2->addItem(Q(g));
  ComboBox2->setCurrentIndex(0);
  Llenarceldas();
}

tarvelo::Lectordeturno& TFConsulta::Lectura() {
  if (!lectura) lectura = std::make_unique<tarvelo::Lectordeturno>(tablas, directorio, turno);
  return *lectura;
}

bool TFConsulta::Abrirarchivodeprofesores() { return Lectura().Abrirarchivodeprofesores(); }
bool TFConsulta::Leerprofesores() { return Lectura().Leerprofesores(); }
bool TFConsulta::Abrirarchivodeasignaturas() { return Lectura().Abrirarchivodeasignaturas(); }
bool TFConsulta::Leerasignaturas() { return Lectura().Leerasignaturas(); }
bool TFConsulta::Abrirarchivodeordenacion() { return Lectura().Abrirarchivodeordenacion(); }
bool TFConsulta::Leerordenacion() { return Lectura().Leerordenacion(); }
void TFConsulta::Liberarprofesores() { Lectura().Liberarprofesores(); }
void TFConsulta::Liberarasignaturas() { Lectura().Liberarasignaturas(); }
std::int32_t TFConsulta::Reunirgrupos() { return Lectura().Reunirgrupos(); }

std::span<const std::int32_t> TFConsulta::ordenacion() const {
  if (!tarvelo::Hayordenacion(tablas)) return {};
  return tablas.ordenacion;
}

std::vector<std::u16string> TFConsulta::Entradasdeprofesores() const {
  std::vector<std::u16string> entradas;
  for (int i = 0; i < ComboBox1->count(); ++i) entradas.push_back(ComboBox1->itemText(i).toStdU16String());
  return entradas;
}

void TFConsulta::ComboBox1Change(QObject*) { Llenarceldas(); }

void TFConsulta::ComboBox2Change(QObject*) { Llenarceldas(); }

void TFConsulta::PageControl1Change(QObject*) {
  if (!RadioButton1->isChecked() && !RadioButton2->isChecked() && !RadioButton3->isChecked()) {
    plataforma::Cuadrodemensaje cuadro = tarvelo::Cuadrodeturnosinelegir();
    cuadro.propietario = this;
    plataforma::Servicio().Mensaje(cuadro);
    return;
  }
  Llenarceldas();
}

// Cell texts.

void TFConsulta::Llenarceldas() {
  Limpiarceldas();
  celdas = tarvelo::Llenarceldas(tablas, PageControl1->currentIndex(),
                                 ComboBox1->currentText().toStdU16String(),
                                 ComboBox2->currentText().toStdU16String());
  // Both views, on every path: the grid never shows texts the cells no longer hold.
  DrawGrid1->Repaint();
}

void TFConsulta::Limpiarceldas() { celdas = tarvelo::Celdas(); }

// The grid.

void TFConsulta::DrawGrid1DrawCell(QObject*, int ACol, int ARow, const QRect& Rect,
                                   plataforma::Lienzo& Canvas) {
  const tarvelo::Dibujodecelda d = tarvelo::Dibujarcelda(ACol, ARow, celdas, seleccion);
  if (d.estilo != tarvelo::Estilodecelda::igual)
    Canvas.SetFontStyle({.negrita = d.estilo == tarvelo::Estilodecelda::negrita});
  tarvelo::Color color = d.fondo == tarvelo::Fondodecelda::resaltado ? tarvelo::kColorresaltado
                                                                      : tarvelo::kColorblanco;
  Canvas.SetBrushColor(d.fondo == tarvelo::Fondodecelda::fijo ? DrawGrid1->FixedColor()
                                                               : QColor(color.rojo, color.verde, color.azul));
  Canvas.FillRect(Rect);
  if (!d.texto.empty()) Canvas.TextOut(Rect.left() + d.margen, Rect.top(), Q(d.texto));
}

void TFConsulta::DrawGrid1SelectCell(QObject*, int ACol, int ARow, bool& CanSelect) {
  CanSelect = true;
  seleccion = tarvelo::Textodecelda(celdas, ACol, ARow);
  DrawGrid1->Repaint();
}

void TFConsulta::FormResize(QObject*) {
  DrawGrid1->SetDefaultColWidth(tarvelo::Anchodecolumnadedia(DrawGrid1->width()));
  DrawGrid1->SetColWidth(0, tarvelo::kAnchoprimeracolumna);
}

// Help and About.

void TFConsulta::Contenido1Click(QObject*) {
  const tarvelo::Serviciosdeconsulta& s = tarvelo::Serviciosdelaconsulta();
  // The main window's rule: the guide is handed over; when nothing opens it,
  // the notice that a reader is needed without a known one, else of where
  // the guide is. Nothing known of readers counts as one.
  const std::string guia = plataforma::Archivodelprograma(tarvelo::Utf16aUtf8(tarvelo::kDocumentodeayuda));
  plataforma::Mostrardocumento(
      this, guia, s.haylectorpdf,
      [](QWidget* ventana) {
        plataforma::Servicio().Aviso(ventana, std::u16string(tarvelo::kTitulodeayuda),
                                     tarvelo::Textodeayudasinlector());
      },
      [guia](QWidget* ventana) {
        plataforma::Servicio().Aviso(ventana, std::u16string(tarvelo::kTitulodeayuda),
                                     tarvelo::Textodeayudanoabierta(guia));
      });
}

void TFConsulta::Acercade1Click(QObject*) {
  const tarvelo::Serviciosdeconsulta& s = tarvelo::Serviciosdelaconsulta();
  if (s.acercade) s.acercade(this);
}
