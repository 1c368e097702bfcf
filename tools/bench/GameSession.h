#pragma once

class GameObjectFactory;

namespace bench {

// A fresh object factory with every class of the program registered, handed to both facades;
// its end destroys the facade's services and every object made meanwhile, so the next
// session starts from nothing.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

private:
    GameObjectFactory* factory;
};

}  // namespace bench
