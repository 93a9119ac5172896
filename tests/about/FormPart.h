#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

// The part of a form with the given name; fails the test when it is missing.
template <class T>
T& FormPart(const QWidget& Form, const char* Name) {
    T* Part = Form.findChild<T*>(QString::fromLatin1(Name));
    if (!Part) {
        ADD_FAILURE() << "no part " << Name;
        throw std::runtime_error("missing form part");
    }
    return *Part;
}
