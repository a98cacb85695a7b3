#include <QDate>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QTest>
#include <string>

#include "widget_support.h"

using namespace widget_support;

// Run with the user's locale set to French (ctest sets LC_ALL=fr_FR.UTF-8).
class DateTest : public WidgetTest {
    Q_OBJECT

public:
    using WidgetTest::WidgetTest;

private slots:
    void theUsersLocaleIsFrench() { QCOMPARE(QLocale::system().name(), QStringLiteral("fr_FR")); }

    // On a French system the short date is day and month on two digits, then the year on four,
    // with slashes between: 05/03/2013.
    void todayIsDayMonthAndYearWithSlashes() {
        const QDate avant = QDate::currentDate();
        const QString date = QString::fromStdString(application_.today());
        const QDate apres = QDate::currentDate();

        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"))
                     .match(date)
                     .hasMatch(),
                 qPrintable(date));
        const QDate lue = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(lue == avant || lue == apres, qPrintable(date));
    }
};

int main(int argc, char** argv) {
    return runWidgetTests<DateTest>(argc, argv);
}

#include "date_test.moc"
