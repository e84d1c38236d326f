#pragma once

namespace mirvano {

// The number of copies to print: at least one, no upper limit a user could reach.
class CopyCount final {
public:
    int value() const { return m_value; }
    void decrease();
    void increase();

private:
    int m_value = 1;
};

} // namespace mirvano
