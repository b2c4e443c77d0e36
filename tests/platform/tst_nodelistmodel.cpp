// A list screen's rows follow their node's children: each change of the children arrives as the
// one insertion, removal or move it is (so a view keeps the rows it made), the shown flag as a
// change of that row alone, and the model stays consistent through any sequence of changes.
#include "LogCapture.h"

#include "platform/Node.h"
#include "platform/NodeListModel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>

using namespace sseugi;

namespace {
// Reads the rows through index() and data() as a view would, not from the node, so a comparison
// with parent.children() sets two separate paths against each other. A row whose variant holds no
// node comes out as a null entry, so the list still has one entry per row.
QList<Node*> rowsOf(const NodeListModel& m) {
    QList<Node*> out;
    for (int i = 0; i < m.rowCount(); ++i)
        out << m.data(m.index(i), NodeListModel::NodeRole).value<Node*>();
    return out;
}
// A null entry becomes the word "null", so a row without its node shows up as a readable mismatch
// and doesn't crash the helper.
QStringList names(const QList<Node*>& nodes) {
    QStringList out;
    for (Node* n : nodes)
        out << (n ? n->name() : QStringLiteral("null"));
    return out;
}
// The model's change signals, one word each, in the order they came.
struct Changes : QObject {
    // Compared whole with the expected list, so an extra signal fails a test just as a missing or
    // wrong one does.
    QStringList seen;
    // This object is the context of the connections, so they end with it and no lambda can write
    // to a dead list.
    explicit Changes(NodeListModel& m) {
        connect(&m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int a, int b) {
                    seen << QStringLiteral("insert %1-%2").arg(a).arg(b);
                });
        connect(&m, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int a, int b) {
                    seen << QStringLiteral("remove %1-%2").arg(a).arg(b);
                });
        // The destination is the row the moved one is put before, counted while it still stands in
        // its old place. A move down therefore reports one more than the final index, a move up
        // reports the final index itself.
        connect(&m, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                    seen << QStringLiteral("move %1>%2").arg(a).arg(to);
                });
        connect(&m, &QAbstractItemModel::modelReset, this,
                [this] { seen << QStringLiteral("reset"); });
        connect(&m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b) {
                    seen << QStringLiteral("data %1-%2").arg(a.row()).arg(b.row());
                });
    }
};
} // namespace

// The tests change a real Node tree and then read the model back, so nothing here tells the model
// about a change: it has to hear of it from the nodes. One test pins the exact signal of each
// single change, another runs long random sequences where only the outcome counts, and the rest
// cover the roles and the end of the source.
class TstNodeListModel : public QObject {
    Q_OBJECT

private slots:
    void oneChangeOfTheChildrenIsOneChangeOfTheRows_data();
    void oneChangeOfTheChildrenIsOneChangeOfTheRows();
    void rolesReadTheRowsNode();
    void anySequenceOfChangesKeepsTheRowsInStep();
    void aDestroyedSourceEmptiesTheList();
};

// The change column is a small command, split at its spaces by the test: a verb, then for most
// verbs a node name, and for a move the new index. The signal column holds one entry, written as
// Changes records it.
void TstNodeListModel::oneChangeOfTheChildrenIsOneChangeOfTheRows_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("signal");
    // Start: a b c d
    QTest::newRow("append") << "append" << QStringList{"a", "b", "c", "d", "e"} << "insert 4-4";
    QTest::newRow("destroy middle") << "destroy b" << QStringList{"a", "c", "d"} << "remove 1-1";
    QTest::newRow("destroy first") << "destroy a" << QStringList{"b", "c", "d"} << "remove 0-0";
    QTest::newRow("destroy last") << "destroy d" << QStringList{"a", "b", "c"} << "remove 3-3";
    // Node a ends at index 2, but the signal says 3: before the move, the row it lands in front of
    // is d at row 3.
    QTest::newRow("move later") << "move a 2" << QStringList{"b", "c", "a", "d"} << "move 0>3";
    QTest::newRow("move earlier") << "move d 1" << QStringList{"a", "d", "b", "c"} << "move 3>1";
    // The smallest move down. A destination of 2 would mean the place right behind b, where it
    // already stands, and beginMoveRows() refuses that as no move.
    QTest::newRow("move next to") << "move b 2" << QStringList{"a", "c", "b", "d"} << "move 1>3";
    QTest::newRow("reparent out") << "reparent c" << QStringList{"a", "b", "d"} << "remove 2-2";
    // A hidden node keeps its row: there are still four, and only row 2 reports a change.
    QTest::newRow("hide") << "hide c" << QStringList{"a", "b", "c", "d"} << "data 2-2";
    QTest::newRow("rename") << "rename a" << QStringList{"z", "b", "c", "d"} << "data 0-0";
}

void TstNodeListModel::oneChangeOfTheChildrenIsOneChangeOfTheRows() {
    QFETCH(QString, change);
    QFETCH(QStringList, rows);
    QFETCH(QString, signal);
    Node parent(QStringLiteral("list"));
    for (const char* n : {"a", "b", "c", "d"})
        new Node(QString::fromLatin1(n), &parent);
    Node elsewhere(QStringLiteral("elsewhere"));
    NodeListModel model;
    // The tester checks the model's consistency whenever it signals, and in this mode a broken
    // rule fails the running test. It is attached before the source is set, so taking the source
    // is checked as well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSource(&parent);
    // Starts listening only after setSource(), so the signals of filling the model don't mix with
    // those of the one change.
    Changes changes(model);

    const QStringList words = change.split(' ');
    // Stays null for "append", the one command without a node name, whose branch doesn't use it.
    Node* target = words.size() > 1 ? parent.child(words[1]) : nullptr;
    if (words[0] == "append")
        new Node(QStringLiteral("e"), &parent);
    else if (words[0] == "destroy")
        target->destroy();
    else if (words[0] == "move")
        target->setSiblingIndex(words[2].toInt());
    else if (words[0] == "reparent")
        target->setParentNode(&elsewhere);
    else if (words[0] == "hide")
        target->hide();
    else if (words[0] == "rename")
        target->setName(QStringLiteral("z"));

    QCOMPARE(names(rowsOf(model)), rows);
    QCOMPARE(names(rowsOf(model)), names(parent.children()));
    // The right final order isn't enough: reaching it through a reset, or through a removal and an
    // insertion, fails here.
    QCOMPARE(changes.seen, QStringList{signal});
    QCOMPARE(model.count(), rows.size());
}

void TstNodeListModel::rolesReadTheRowsNode() {
    Node parent(QStringLiteral("list"));
    auto* shown = new Node(QStringLiteral("shown"), &parent);
    auto* hidden = new Node(QStringLiteral("hidden"), &parent);
    // Hidden before the model gets its source, so the shown flag has to be right from the first
    // read and not only after a change signal.
    hidden->hide();
    NodeListModel model;
    model.setSource(&parent);
    // QML delegates reach the roles by these names, so changing one breaks whatever binds to it.
    const QHash<int, QByteArray> roles = model.roleNames();
    QCOMPARE(roles.value(NodeListModel::NodeRole), QByteArray("node"));
    QCOMPARE(roles.value(NodeListModel::NameRole), QByteArray("name"));
    QCOMPARE(roles.value(NodeListModel::ShownRole), QByteArray("shown"));
    QCOMPARE(model.data(model.index(0), NodeListModel::NodeRole).value<Node*>(), shown);
    QCOMPARE(model.data(model.index(1), NodeListModel::NameRole).toString(),
             QStringLiteral("hidden"));
    QCOMPARE(model.data(model.index(0), NodeListModel::ShownRole).toBool(), true);
    QCOMPARE(model.data(model.index(1), NodeListModel::ShownRole).toBool(), false);
    QCOMPARE(model.rowOf(hidden), 1);
    // With two rows, row 2 is one past the end and has to give an invalid variant.
    QVERIFY(!model.data(model.index(2), NodeListModel::NodeRole).isValid());
    // A node that has left the list no longer changes its rows.
    hidden->setParentNode(nullptr);
    // Made after the node has left, so the removal can't count: only a signal from the show()
    // below would.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    hidden->show();
    QCOMPARE(changed.size(), 0);
    // Without a parent node it belongs to the test again, which has to free it.
    delete hidden;
}

void TstNodeListModel::anySequenceOfChangesKeepsTheRowsInStep() {
    Node parent(QStringLiteral("list"));
    Node elsewhere(QStringLiteral("elsewhere"));
    NodeListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSource(&parent);
    // The fixed seed gives the same sequence on each run, so a failing step can be reproduced.
    QRandomGenerator random(22);
    // Counts the nodes ever made, not those still there, so no name comes twice.
    int made = 0;
    for (int step = 0; step < 400; ++step) {
        // A copy from before the change, good for picking a node. The checks below ask the parent
        // again.
        const QList<Node*> kids = parent.children();
        Node* some = kids.isEmpty() ? nullptr : kids[random.bounded(int(kids.size()))];
        // Below three children a step can only append, so the list never runs dry and some is not
        // null in the other cases. From three on, one of the five cases is drawn.
        switch (kids.size() < 3 ? 0 : random.bounded(5)) {
        case 0:
            new Node(QString::number(made++), &parent);
            break;
        case 1:
            some->destroy();
            break;
        case 2:
            // The drawn index may be the one the node already has, so moves to the same place are
            // covered too.
            some->setSiblingIndex(random.bounded(int(kids.size())));
            break;
        case 3:
            some->setParentNode(&elsewhere);
            break;
        default:
            some->setActive(!some->active());
        }
        // Checked after each step, so a failure points at the change that caused it. Comparing
        // pointers also catches a wrong node under the right name.
        QCOMPARE(rowsOf(model), parent.children());
        for (int i = 0; i < model.rowCount(); ++i)
            QCOMPARE(model.data(model.index(i), NodeListModel::ShownRole).toBool(),
                     parent.children()[i]->active());
    }
}

// The source is deleted while the model still uses it, with no setSource(nullptr) first: the model
// has to let go by itself.
void TstNodeListModel::aDestroyedSourceEmptiesTheList() {
    auto* parent = new Node(QStringLiteral("list"));
    new Node(QStringLiteral("a"), parent);
    NodeListModel model;
    model.setSource(parent);
    QCOMPARE(model.rowCount(), 1);
    // Made after setSource(), so it counts only what the deletion causes, which has to be a single
    // reset.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    delete parent;
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.size(), 1);
    QVERIFY(!model.source());
}

QTEST_GUILESS_MAIN(TstNodeListModel)
#include "tst_nodelistmodel.moc"
