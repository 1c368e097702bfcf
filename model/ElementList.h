#pragma once

#include <list>
#include <new>
#include <unordered_map>

#include "app/exceptions/KeshException.h"

// An ordered list of element pointers in which each element stands at most once: adding one
// that is already there moves it to the end. Kept with a position index so that large models
// load in linear time.
template <class T>
class ElementList {
public:
    using Iterator = typename std::list<T*>::const_iterator;

    void Add(T* element)
    {
        try {
            auto known = positions.find(element);
            if (known != positions.end()) {
                order.splice(order.end(), order, known->second);
                return;
            }
            order.push_back(element);
            positions.emplace(element, std::prev(order.end()));
        } catch (const std::bad_alloc&) {
            if (order.size() != positions.size())
                order.pop_back();
            throw MemoryAllocateException();
        }
    }

    Iterator begin() const { return order.begin(); }
    Iterator end() const { return order.end(); }
    std::size_t size() const { return order.size(); }

private:
    std::list<T*> order;
    std::unordered_map<T*, typename std::list<T*>::iterator> positions;
};
