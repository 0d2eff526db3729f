/*
 * Builds the page's widgets once, then works from the address field's textChanged signal: each
 * edit is parsed, and either fills the model or clears it and explains the refusal in the message
 * line. The model is the one store of the details, read by the table, by the delegate that colours
 * the bits and by the copy action. Copying takes its row numbers from the table's selection and
 * its text from the model.
 */
#include "planner/addresspage.h"

#include "planner/addressdetailsmodel.h"
#include "planner/binarybitsdelegate.h"
#include "planner/pagecontrols.h"
#include "planner/pagetexts.h"
#include "planner/plannertexts.h"

#include "ip/addressdetails.h"
#include "ip/addressquery.h"
#include "ip/texts.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace planner {

AddressPage::AddressPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AddressPage"));
    m_address = namedControl(new QLineEdit, "AddressEdit");
    m_address->setPlaceholderText(texts::addressPlaceholder());
    m_address->setClearButtonEnabled(true);
    // The clear button is a child of the field that exists only once it has been enabled, so this
    // search has to come after that call.
    for (QToolButton* clear : m_address->findChildren<QToolButton*>())
        clear->setAccessibleName(texts::clearBlock());

    m_model = new AddressDetailsModel(this);
    m_table = namedControl(new QTableView, "DetailsTable");
    m_table->setModel(m_model);
    // The delegate is given the model itself, since it reads whole rows and not just the text of a
    // cell.
    m_table->setItemDelegate(new BinaryBitsDelegate(*m_model, m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next widget instead of stepping from cell to cell.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(AddressDetailsModel::ItemColumn,
                                                      QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    // The table's context menu is made of the actions added to it below, so they serve as menu
    // entries and shortcuts alike.
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_message = messageLine(namedControl(new QLabel, "AddressMessageLabel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(captionFor(m_address, texts::addressLabel(), "AddressLabel"), 0, 0);
    layout->addWidget(m_address, 0, 1);
    layout->addWidget(captionFor(m_table, texts::detailsLabel(), "DetailsLabel"), 1, 0, 1, 2);
    layout->addWidget(m_table, 2, 0, 1, 2);
    layout->addWidget(m_message, 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
    setTabOrder(m_address, m_table);

    m_copyAction = namedControl(new QAction(texts::copy(), m_table), "CopyDetailsAction");
    m_copyAction->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the focus is in the table, so the address field keeps its own
    // Ctrl+C.
    m_copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* selectAll = namedControl(new QAction(texts::selectAll(), m_table), "SelectDetailsAction");
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_table->addActions({m_copyAction, selectAll});
    connect(m_copyAction, &QAction::triggered, this, &AddressPage::copyDetails);
    connect(selectAll, &QAction::triggered, m_table, &QAbstractItemView::selectAll);

    connect(m_address, &QLineEdit::textChanged, this, &AddressPage::showDetails);
    // Giving the page the focus puts the cursor in the address field.
    setFocusProxy(m_address);
}

void AddressPage::showDetails(const QString& text) {
    // An empty or blank field is not treated as a fault: the details and the message both go.
    if (text.trimmed().isEmpty()) {
        m_model->clear();
        showMessage(QString(), false);
        return;
    }
    const ip::Outcome<ip::AddressQuery, ip::AddressTextRefusal> query = ip::parseAddressQuery(text);
    if (query.isRefused()) {
        // The details of the address read before must not stay beside a message about the new
        // text.
        m_model->clear();
        const ip::AddressTextRefusal& refusal = query.refusal();
        // The position counts UTF-16 units, while the message counts characters from 1. With one
        // character outside the basic plane before the fault, the position is 2, left(2) holds one
        // character, and the place shown is 1 + 1 = 2. A position at or past the end has no
        // character to point at and gets its own wording.
        const QString place =
            refusal.position >= text.size()
                ? texts::addressFaultAtEnd()
                : texts::addressFaultAt().arg(
                      QStringView(text).left(refusal.position).toUcs4().size() + 1);
        showMessage(texts::cannotReadAddress() + ip::texts::addressTextProblem(refusal).sentence +
                        place,
                    true);
        return;
    }
    m_model->setRows(ip::detailRows(ip::AddressDetails::of(query.value())));
    const ip::PrefixOrigin origin = query.value().origin;
    // For these two origins the prefix was not typed, so the details stay and a note, not marked
    // as a problem, says which network they are of.
    const bool guessed =
        origin == ip::PrefixOrigin::ClassNetwork || origin == ip::PrefixOrigin::AddressAlone;
    showMessage(guessed ? ip::texts::networkNotGiven(query.value()).sentence : QString(), false);
}

void AddressPage::showMessage(const QString& text, bool problem) {
    m_message->setText(text);
    // An empty text hides the label.
    m_message->setVisible(!text.isEmpty());
    m_message->setProperty("problem", problem);
}

std::vector<int> AddressPage::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model promises no order, so sorting makes the copied lines follow the table
    // from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void AddressPage::copyDetails() {
    // Without this check an empty table would replace the clipboard's content with the title line
    // alone.
    if (m_model->rowCount() == 0)
        return;
    // With nothing selected the list is empty, which tabSeparated takes to mean all rows.
    QGuiApplication::clipboard()->setText(m_model->tabSeparated(selectedRows()));
}

} // namespace planner
