/*
 * Copies a document's text out one range of blocks at a time, emitting each as a slice and queuing
 * the next read on the event loop. start() reads the first slice before it returns, so the signals
 * must be connected beforehand. m_nextBlock carries the position from turn to turn; a stop or a
 * vanished document is noticed at the next turn and still ends in finished().
 */
#include "planner/documenttextreader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace planner {

namespace {

// Some 30 ms of reading at most a slice.
constexpr int sliceBlocks = 1 << 15;

} // namespace

DocumentTextReader::DocumentTextReader(QTextDocument& document, QObject* parent)
    : QObject(parent), m_document(&document) {}

void DocumentTextReader::start() {
    readSlice();
}

void DocumentTextReader::readSlice() {
    if (!m_document || m_stopped) {
        emit finished();
        deleteLater();
        return;
    }
    const int blocks = m_document->blockCount();
    const int end = std::min(blocks, m_nextBlock + sliceBlocks);
    const QTextBlock first = m_document->findBlockByNumber(m_nextBlock);
    const QTextBlock last = m_document->findBlockByNumber(end - 1);
    QTextCursor cursor(m_document.data());
    cursor.setPosition(first.position());
    // A block's length counts its separator, so the - 1 stops before it; the line end is added
    // below for slices that are not the last.
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    QString slice = cursor.selectedText();
    // What toPlainText() makes of the document's own characters.
    for (QChar& c : slice) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame's start
        case 0xfdd1: // a frame's end
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    m_nextBlock = end;
    if (end < blocks) {
        slice += QLatin1Char('\n');
        emit this->slice(slice);
        QTimer::singleShot(0, this, &DocumentTextReader::readSlice);
        return;
    }
    emit this->slice(slice);
    emit finished();
    deleteLater();
}

} // namespace planner
