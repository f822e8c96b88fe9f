#!/usr/bin/env python3
"""The game's language files: finds every text id ("##IDS_...##", and "##bloquear##") that the sources and the shipped design files use,
checks that each of the four language files holds it (--check), or adds the missing ones with a text made from the
id's words (--fill), keeping every text already written. Standard library only."""

import argparse
import os
import re
import sys
from xml.etree import ElementTree
from xml.sax.saxutils import escape, quoteattr

# Besides the "##IDS_...##" ids, a few texts keep the short lower-case ids they were given first.
TEXT_ID = re.compile(r"##(?:IDS_[A-Za-z0-9_]+|bloquear)##")
LANGUAGES = ["en_EN", "es_ES", "zh_CN", "de_DE"]
SOURCE_DIRS = ["classes", "platform", "extensions", "KeloFramework", "BrevCore", "sg2d"]
SOURCE_SUFFIXES = (".h", ".cpp")
DATA_DIRS = ["common/content", "art/layouts"]
DATA_SUFFIXES = (".json", ".txt", ".sgbt")

# Words of text ids, per language (en, es, zh, de); a word not listed is written as it stands, capitalised.
WORDS = {
    "ACH": ("Achievement", "Logro", "成就", "Erfolg"),
    "ALBUM": ("Album", "Álbum", "相册", "Album"),
    "BLD": ("Building", "Edificio", "建筑", "Gebäude"),
    "BOT": ("Rival", "Rival", "对手", "Gegner"),
    "CARD": ("Card", "Carta", "卡牌", "Karte"),
    "CATEGORY": ("Category", "Categoría", "类别", "Kategorie"),
    "CHALLENGE": ("Challenge", "Desafío", "挑战", "Herausforderung"),
    "COND": ("Condition", "Condición", "条件", "Bedingung"),
    "DECK": ("Deck", "Mazo", "卡组", "Deck"),
    "DUEL": ("Duel", "Duelo", "决斗", "Duell"),
    "ENVELOPE": ("Envelope", "Sobre", "卡包", "Umschlag"),
    "EPISODE": ("Episode", "Episodio", "章节", "Episode"),
    "EVENT": ("Event", "Evento", "活动", "Ereignis"),
    "EVT": ("Match event", "Jugada", "比赛事件", "Spielszene"),
    "FORMATION": ("Formation", "Formación", "阵型", "Aufstellung"),
    "HINT": ("Hint", "Consejo", "提示", "Tipp"),
    "ITEM": ("Item", "Objeto", "物品", "Gegenstand"),
    "LEAGUE": ("League", "Liga", "联赛", "Liga"),
    "MOD": ("Bonus", "Bonificación", "加成", "Bonus"),
    "PACK": ("Pack", "Pack", "礼包", "Paket"),
    "PU": ("Power-up", "Potenciador", "强化道具", "Power-up"),
    "QUEST": ("Quest", "Misión", "任务", "Quest"),
    "SAFETYBOX": ("Safe", "Caja fuerte", "保险箱", "Tresor"),
    "SHOP": ("Shop", "Tienda", "商店", "Shop"),
    "STRATEGY": ("Strategy", "Estrategia", "战术", "Strategie"),
    "TASK": ("Task", "Tarea", "工作", "Aufgabe"),
    "TEAM": ("Team", "Equipo", "球队", "Team"),
    "TROPHY": ("Trophy", "Trofeo", "奖杯", "Pokal"),
    "TUTO": ("Tutorial", "Tutorial", "教程", "Einführung"),
    "BASIC": ("Basic", "Básica", "普通", "Basis"),
    "BRONZE": ("Bronze", "Bronce", "铜", "Bronze"),
    "SILVER": ("Silver", "Plata", "银", "Silber"),
    "GOLD": ("Gold", "Oro", "金", "Gold"),
    "DIAMOND": ("Diamond", "Diamante", "钻石", "Diamant"),
    "STADIUM": ("Stadium", "Estadio", "球场", "Stadion"),
    "SHOPS": ("Shops", "Tiendas", "商铺", "Läden"),
    "GIFTSHOP": ("Gift shop", "Tienda de regalos", "礼品店", "Fanshop"),
    "FANCLUB": ("Fan club", "Peña", "球迷俱乐部", "Fanklub"),
    "MUSEUM": ("Museum", "Museo", "博物馆", "Museum"),
    "OFFICE": ("Office", "Oficina", "办公室", "Büro"),
    "LAB": ("Laboratory", "Laboratorio", "实验室", "Labor"),
    "RESEARCH": ("Research", "Investigación", "研究", "Forschung"),
    "TRAINING": ("Training", "Entrenamiento", "训练", "Training"),
    "MANAGEMENT": ("Management", "Gestión", "管理", "Verwaltung"),
    "MEMBERS": ("Members", "Socios", "会员", "Mitglieder"),
    "PLAYERBASE": ("Youth academy", "Cantera", "青训营", "Nachwuchs"),
    "EXCHANGER": ("Exchange", "Casa de cambio", "兑换处", "Wechselstube"),
    "PRIZE": ("Prize", "Premio", "奖励", "Preis"),
    "UPGRADE": ("Upgrade", "Mejora", "升级", "Ausbau"),
    "SEARCH": ("Search", "Búsqueda", "搜索", "Suche"),
    "SALES": ("Sales", "Ventas", "销售", "Verkauf"),
    "SCORE": ("Score", "Marcador", "比分", "Ergebnis"),
    "STREAK": ("Streak", "Racha", "连胜", "Serie"),
    "WELCOME": ("Welcome", "Bienvenida", "欢迎", "Willkommen"),
    "CITY": ("City", "Ciudad", "城市", "Stadt"),
    "WARN": ("Warning", "Aviso", "警告", "Warnung"),
    "MORE": ("More", "Más", "更多", "Mehr"),
    "STARTER": ("Starter", "Inicial", "新手", "Start"),
    "MATCH": ("Match", "Partido", "比赛", "Spiel"),
    "ALLOUTATTACK": ("All-out attack", "Ataque total", "全力进攻", "Generalangriff"),
    "CORNER": ("Corner", "Córner", "角球", "Ecke"),
    "COUNTERATTACK": ("Counter-attack", "Contraataque", "反击", "Konter"),
    "CROSS": ("Cross", "Centro", "传中", "Flanke"),
    "CROWD": ("Crowd", "Afición", "观众", "Publikum"),
    "DRIBBLE": ("Dribble", "Regate", "盘带", "Dribbling"),
    "FOULCARD": ("Foul and card", "Falta y tarjeta", "犯规与出牌", "Foul und Karte"),
    "FREEKICK": ("Free kick", "Tiro libre", "任意球", "Freistoß"),
    "FULLTIME": ("Full time", "Final del partido", "全场结束", "Abpfiff"),
    "GOALKICK": ("Goal kick", "Saque de puerta", "球门球", "Abstoß"),
    "HALFTIME": ("Half time", "Descanso", "半场", "Halbzeit"),
    "HOLDTHEBALL": ("Keeping the ball", "Posesión", "控球", "Ballbesitz"),
    "KICKOFF": ("Kick-off", "Saque inicial", "开球", "Anstoß"),
    "KICKOFFFIRST": ("First kick-off", "Primer saque", "首次开球", "Erster Anstoß"),
    "KNOCK": ("Knock", "Golpe", "碰撞", "Zusammenstoß"),
    "LONGBALL": ("Long ball", "Balón largo", "长传", "Langer Ball"),
    "PASS": ("Pass", "Pase", "传球", "Pass"),
    "PENALTY": ("Penalty", "Penalti", "点球", "Elfmeter"),
    "PLAYERSPENT": ("Player worn out", "Jugador agotado", "球员体力耗尽", "Spieler erschöpft"),
    "PLAYRESUMES": ("Play resumes", "Se reanuda el juego", "比赛继续", "Weiter geht's"),
    "PRESSHIGH": ("High press", "Presión alta", "高位逼抢", "Hohes Pressing"),
    "RASHCHALLENGE": ("Rash challenge", "Entrada temeraria", "鲁莽铲抢", "Rüdes Einsteigen"),
    "SETPIECEFOUL": ("Set-piece foul", "Falta a balón parado", "定位球犯规", "Foul bei Standard"),
    "SHOT": ("Shot", "Disparo", "射门", "Schuss"),
    "SUBSTITUTION": ("Substitution", "Cambio", "换人", "Auswechslung"),
    "TACKLE": ("Tackle", "Entrada", "抢断", "Zweikampf"),
    "TEAMTIRED": ("Tired team", "Equipo cansado", "球队疲惫", "Müde Mannschaft"),
    "TIREDLEGS": ("Tired legs", "Piernas cansadas", "双腿疲惫", "Müde Beine"),
    "WARMUP": ("Warm-up", "Calentamiento", "热身", "Aufwärmen"),
    "CLASH": ("Clash", "Duelo", "对抗", "Duell"),
}

# The last word of an id that says what kind of text it is, per language: {} is the name the other words make.
KINDS = {
    "DESC": ("{}: what it brings and how to get it.", "{}: qué aporta y cómo conseguirlo.", "{}：效果与获取方式。",
             "{}: was es bringt und wie man es bekommt."),
    "DESCRIPTION": ("{}: what it brings and how to get it.", "{}: qué aporta y cómo conseguirlo.",
                    "{}：效果与获取方式。", "{}: was es bringt und wie man es bekommt."),
    "INFO": ("How the {} works.", "Cómo funciona: {}.", "{}的玩法。", "So funktioniert: {}."),
    "SUM": ("{} in progress.", "{} en curso.", "{}进行中。", "{} läuft."),
    "TEXT": ("Tip: {}.", "Consejo: {}.", "提示：{}。", "Tipp: {}."),
    "TITLE": ("{}", "{}", "{}", "{}"),
    "NAME": ("{}", "{}", "{}", "{}"),
}


def text_for(text_id, language):
    """A readable text for an id that has none yet, in the language's position of LANGUAGES."""
    words = text_id.strip("#").split("_")[1:]
    kind = KINDS.get(words[-1]) if len(words) > 1 else None
    if kind:
        words = words[:-1]
    # A kind word is kept only before a number ("Quest 12"); named things go by their own words ("Gift shop").
    if len(words) > 1 and not words[1].isdigit():
        words = words[1:]
    parts = []
    for word in words:
        if word in WORDS:
            parts.append(WORDS[word][language])
        elif word.isdigit():
            parts.append(str(int(word)))
        else:
            parts.append(word.capitalize())
    name = ("" if language == 2 else " ").join(parts)
    return (kind[language] if kind else "{}").format(name)


def collect_ids(root):
    ids = set()
    for folder, suffixes in [(d, SOURCE_SUFFIXES) for d in SOURCE_DIRS] + [(d, DATA_SUFFIXES) for d in DATA_DIRS]:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(suffixes):
                    with open(os.path.join(base, name), encoding="utf-8", errors="replace") as handle:
                        ids.update(TEXT_ID.findall(handle.read()))
    return ids


def language_file(root, language):
    return os.path.join(root, "common", "resources", "texts", language, language + ".xml")


def read_entries(path):
    """The (id, text) pairs of a language file in file order; none when it does not exist."""
    if not os.path.exists(path):
        return []
    tree = ElementTree.parse(path)
    return [(tag.get("id"), tag.findtext("label", "")) for tag in tree.getroot()]


def write_entries(path, entries):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<rootnode>"]
    for text_id, text in entries:
        lines.append("  <tag id=%s><label>%s</label></tag>" % (quoteattr(text_id), escape(text)))
    lines.append("</rootnode>")
    with open(path, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--fill", action="store_true", help="add the missing ids to every language file")
    args = parser.parse_args()
    ids = collect_ids(args.root)
    missing_any = False
    for index, language in enumerate(LANGUAGES):
        path = language_file(args.root, language)
        entries = read_entries(path)
        known = {text_id for text_id, _ in entries}
        missing = sorted(ids - known)
        if args.fill and missing:
            entries += [(text_id, text_for(text_id, index)) for text_id in missing]
            write_entries(path, entries)
            print("%s: %d texts added" % (language, len(missing)))
        elif missing:
            missing_any = True
            print("%s lacks %d texts: %s" % (language, len(missing), " ".join(missing[:20])), file=sys.stderr)
    return 1 if missing_any else 0


if __name__ == "__main__":
    sys.exit(main())
