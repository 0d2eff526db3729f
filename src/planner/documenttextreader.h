#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QTextDocument;

namespace planner {

// Reads a text document's whole text, as QTextDocument::toPlainText() gives it, a slice of many
// lines at a time between turns of the event loop, so that the window answers while a list of
// millions of lines is read and another thread can read each slice while the next is taken.
// The slices joined are the whole text: each but the last ends with its line end. The document
// must not change until finished() (it is read-only meanwhile); the reader then deletes itself.
class DocumentTextReader : public QObject {
    Q_OBJECT
public:
    explicit DocumentTextReader(QTextDocument& document, QObject* parent = nullptr);

    void start();
    // No more slices are wanted: finished() comes next.
    void stop() { m_stopped = true; }

signals:
    void slice(const QString& lines);
    void finished();

private:
    void readSlice();

    QPointer<QTextDocument> m_document;
    int m_nextBlock = 0;
    bool m_stopped = false;
};

} // namespace planner
