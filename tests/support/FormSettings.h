#pragma once

#include <QDebug>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

// One value that a form gives one of its items, read back through the item's
// Qt property: a table of these pins down a form's look.
struct FormSetting
{
    const char* object;
    const char* property;
    QVariant expected;
};

// Finds a form's items by object name; the form itself answers to its own.
inline std::function<QObject*(const char*)> itemsOf(QWidget* form)
{
    return [form](const char* name) -> QObject* {
        if (form->objectName() == name)
            return form;
        return form->findChild<QObject*>(name);
    };
}

// Each setting that the form does not have, as "object.property: actual,
// expected value", separated by "; "; empty when the form matches the table.
inline QString settingsThatDiffer(const std::function<QObject*(const char*)>& find,
                                      const std::vector<FormSetting>& settings)
{
    QStringList differences;
    for (const auto& setting : settings) {
        auto* object = find(setting.object);
        const auto where = QString("%1.%2").arg(setting.object, setting.property);
        if (!object) {
            differences << where + ": no such item";
            continue;
        }
        const auto actual = object->property(setting.property);
        if (actual != setting.expected) {
            QString text;
            QDebug(&text).nospace() << where << ": " << actual << ", expected " << setting.expected;
            differences << text;
        }
    }
    return differences.join("; ");
}
