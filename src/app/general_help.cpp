/*
 * Holds the whole general help as two constant texts, one English and one French, and picks one by
 * language. Each text is plain lines with a small convention, a title followed by a line with a
 * single backslash, which help_list_lines turns into list entries and dashed rules. Nothing is
 * built or copied here: the caller gets a view into the program's constant data. The two texts
 * carry the same eight sections in the same order, so a change in how the program behaves has to
 * be written in both.
 */
#include "app/general_help.h"

namespace tolvex {

namespace {

// A raw string, because the text is full of quotes and single backslashes. In an ordinary literal
// a backslash at the end of a line would join it to the next and vanish; here it and its line feed
// both stay. The text may hold anything but a closing parenthesis followed by help and a quote. It
// starts right after the opening parenthesis, so the list has no empty first entry. Each source
// line becomes one entry, cut at help_entry_limit and never wrapped, so long sentences must be
// broken by hand. A text line that begins with a backslash would be shown as a rule.
constexpr std::string_view english_help = R"help(Warning
\
This help describes only how the emulator TOLVEX works. It is not a user guide of the
Proteus III or of its BASIC. The documentation that comes with TOLVEX is the file README.md
and the folder docs beside the program.
Please send your questions and error reports to the TOLVEX contributors.

Keyboard shortcuts
\
Pause: stops the emulated processor; press it again to let the processor run on.
Scroll Lock: the panic button of the Proteus. It restarts the machine's program and keeps the
memory.
F12: quick screenshot, without a file dialog. The screen is saved in the folder of the
screenshots (see Files, at the end) under the first free name from tolvex01.bmp to tolvex99.bmp.
The processor stops while it saves. In a window a box names the file; in full screen no box is
shown.
F9: stops the processor and opens the debugger.
F8, held down: the machine runs as fast as this computer allows, to load a tape or type a long
listing; the status bar shows how many times the real speed it reaches. Released, the set speed
comes back. "Full speed" in the File menu does the same until it is chosen again.
F2 and F3: save and load a state; F5 and F6: quick save and quick load; F4: copy the screen's
text; F11: copy the screen's picture; Shift+F12: save the screen's picture under a name.
Page Up: full screen.
Page Down: back to the window.
Escape is not a reset: it is the Escape key of the Proteus, which BASIC uses to abandon the line
being typed or to stop a running program.
Every other key goes to the keyboard of the Proteus. "TOLVEX keyboard..." in the Help menu shows
which PC key gives which Proteus key.
Two keyboard modes, chosen in the settings or with "Keyboard by character" in the File menu:
with Proteus keys each PC key gives the Proteus key at its place, as on the French key caps of
the machine; by character each character the PC keyboard types, whatever its layout, gives the
Proteus key that types it, small letters as capitals. The first start takes Proteus keys on a
French keyboard and by character on any other. Keys typed faster than the machine reads them
wait their turn: none is lost.

File menu
\
Tape...: the tape unit.
"Load .k7" chooses a tape file. Its default extension is k7, other extensions are accepted, and
a name that does not exist yet makes a new, empty tape. Tapes are write-protected by default:
clear the Protection box to let the Proteus write on the tape. "Unload .k7" takes the tape out.
A changed tape is written back to its file a second after the Proteus last wrote to it, and
also when it is unloaded, when another tape is loaded, at a hard reset and when TOLVEX ends.
The small box between the buttons is the tape index, in units of 512 bytes. |< goes to the
beginning of the tape, << winds back one unit, >> winds on one unit, >| goes to the end.
The list shows the files saved on the tape, each with its approximate index.
Simulate keyboard...: types a text into the Proteus as if it were typed on its keyboard, a BASIC
listing for instance. The text comes from the clipboard or from a text file chosen in the
dialog. Typing stops at the end of the text, or at once with the Quit button. Carriage returns
are typed as the Return key and line feeds are skipped. The simulation needs the BASIC 14K.
Save state... and Load state...: the whole machine in a file (.tvs), to go on later exactly
where it was: processor, memory, screen, keys waiting, the text being typed, and the tape's
name and place (not the tape itself: if its file is gone when the state is loaded, the deck is
left empty and a box says so). A state is refused, and the machine left as it is, when the file
is damaged, comes from another version of TOLVEX or was made with other ROMs.
Quick save and Quick load: the same with the file tolvex-quick1.tvs in the program folder.
Recent files: the last eight tapes, text files and states opened; one that no longer exists is
taken off the list.
Save screenshot...: saves the screen as a bitmap file (.bmp) chosen in a file dialog.
Save screenshot as...: saves the screen as a PNG picture, or a bitmap when the name ends with
.bmp.
Copy screenshot and Copy screen text: put the screen's picture, or its 64 x 16 characters as
text, on the clipboard. The graphic characters become the nearest Unicode characters.
Processor pause: stops the processor until it is chosen again (or until Pause). The real
machine has no such thing. The status bar then says "Paused"; otherwise it shows the speed
reached, as a share of the speed set.
Files dropped on the window: a tape (.k7) goes into the deck, a state (.tvs) is loaded, a text
file is typed as by "Simulate keyboard...". Text dragged from another program is typed too.
Reset program: the same as the panic button of the Proteus and Scroll Lock.
Hard reset: as switching the machine off and on. The memory is cleared and the RAM and BASIC
chosen in the settings take effect.
Exit: ends TOLVEX. The settings are saved in the file tolvex.ini (see Files, at the end).

Settings menu
\
The settings dialog: the language of the menus and dialogs, the RAM size (16K or 32K), the
BASIC ROM (BASIC 8K with its monitor, or BASIC 14K), the processor speed in kHz (100 to 9999;
"100%" sets the 1000 kHz of the real machine), the stop on an invalid operation code, the
cursor, and the zoom factor of the window (width in percent of 560 pixels, height in percent of
432 pixels).
Display: the screen keeps its shape in any window, with black bars around it: square pixels
(560 x 432 at 100 %), the 4:3 of the television the machine was plugged into, or the whole
window, stretched. "Whole-number scaling" shows it only at 1, 2, 3... times its size, so that
every pixel of the Proteus is as many pixels of the PC.
Printer line ends: a carriage return, as the Proteus sends it, or a line feed, as this system's
text files end their lines.
These last choices, and the keyboard's, are kept in the file tolvex-options.ini beside
tolvex.ini.
Apply uses the values at once and keeps the dialog open; OK uses them and closes it; Cancel
changes nothing. A change of RAM or BASIC needs a hard reset, which the dialog asks you to
confirm.

Debugger menu
\
The debugger is meant for specialists. It stops the processor, shows and changes its registers,
disassembles the code at PC, runs the program until a break address is reached, read or
written, steps one instruction at a time or over a subroutine, shows the input/output ports,
disassembles, dumps and patches memory, and loads binary files into memory.
The listings (disassembly and memory dump) can be selected; a double click copies the selected
lines to the clipboard.
The listings show the open firmware's names for its addresses (KEY_WAIT:, JSR CHECK_ESCAPE),
and every address box takes a name as well as hexadecimal digits. "Load symbols..." adds the
names of a file of your own: lines NAME = $ADDR, or the symbol table of a crasm listing; the
lines it cannot read are listed with their numbers. Breakpoints: a list of addresses where a
run stops, whatever the Exec box says, each switched on or off; the list stays for the whole
session. "Trace to file" writes a line for each instruction the debugger runs (the cycle
count, the instruction, the registers after it) until it is cleared. "Export disassembly..."
and "Save memory..." write the range From ... to as text or as bytes.

Help menu
\
About TOLVEX...: the version (the build's date and the release), the authors, where to find the
documentation, and the licence.
TOLVEX help...: this help.
TOLVEX keyboard...: the keyboard help, which shows which PC key gives which Proteus key.

Printer emulation
\
The printer is the file tolvex-printer.txt in the program folder. Every byte sent to the
printer is added to the end of the file. The file is made when it is missing, and TOLVEX never
deletes or empties it.
BASIC's PRINT and LIST reach the printer with the prefix #3, (screen and printer) or #2,
(printer only), for example PRINT #3,"HELLO" or LIST #2, ; the separator after the number is
required. After #2, the screen and the keyboard stay off until the panic button (Scroll Lock)
is used.
Lines in the file end with a carriage return alone, as the Proteus sends them, unless the
settings ask for line feeds.

Files
\
A copy of TOLVEX that may write the folder it lies in, started from a folder it may write (a
copy unpacked and run where it lies), keeps its files in the folder it is started from: that is
then the program folder, and the settings (tolvex.ini, tolvex-options.ini), the printer output,
the quick state and the screenshots all go there.
An installed copy, or one started with tolvex --user-folders, keeps them in the user's folders,
in a folder of TOLVEX's own in each (tolvex --help names it): the settings in ~/.config (or
$XDG_CONFIG_HOME), the printer output and the quick state in ~/.local/share (or $XDG_DATA_HOME),
which is then the program folder, and the screenshots in the Pictures folder. The settings that
an earlier version left in the folder TOLVEX is started from are read until the copy has its
own, and are left where they are.
A file named on the command line, as in tolvex game.k7, opens as a file dropped on the window.

)help";

// Keeps the sections of the English text in the same order, though its lines break elsewhere. The
// accented letters take two bytes each in UTF-8: é is C3 A9. The list code therefore measures
// lines in characters, and a line is not shortened for its accents. The file has to stay saved and
// compiled as UTF-8, or the continuation bytes that the count relies on are no longer there. The
// last section describes the choice made by file_places: the working folder when it and the
// program's own folder can be written, otherwise the user's folders. A change to that rule has to
// be told here and in the English text.
constexpr std::string_view french_help = R"help(Avertissement
\
Cette aide décrit seulement le fonctionnement de l'émulateur TOLVEX. Ce n'est pas un manuel du
Proteus III ni de son BASIC. La documentation livrée avec TOLVEX est le fichier README.md et le
dossier docs placés à côté du programme.
Envoyez vos questions et vos signalements d'erreurs aux TOLVEX contributors.

Raccourcis clavier
\
Pause : arrête le processeur émulé ; une nouvelle pression le fait repartir.
Arrêt défil : le bouton de panique du Proteus. Il relance le programme de la machine et garde
la mémoire.
F12 : copie d'écran rapide, sans choix de fichier. L'écran est enregistré dans le dossier des
copies d'écran (voir Les fichiers, à la fin) sous le premier nom libre de tolvex01.bmp à
tolvex99.bmp. Le processeur est arrêté pendant l'enregistrement. En fenêtre une boîte donne le
nom du fichier ; en plein écran aucune boîte n'est affichée.
F9 : arrête le processeur et ouvre la fenêtre de mise au point.
F8, tenue : la machine tourne aussi vite que cet ordinateur le permet, pour charger une cassette
ou taper un long listing ; la barre d'état montre combien de fois la vitesse réelle elle
atteint. Relâchée, la vitesse choisie revient. "Vitesse maximale" dans le menu Fichier fait de
même jusqu'à ce qu'elle soit choisie de nouveau.
F2 et F3 : enregistrer et charger un état ; F5 et F6 : enregistrement et chargement rapides ;
F4 : copier le texte de l'écran ; F11 : copier l'image de l'écran ; Maj+F12 : enregistrer
l'image de l'écran sous un nom.
Page précédente : plein écran.
Page suivante : retour à la fenêtre.
Echap n'est pas une réinitialisation : c'est la touche Echap du Proteus, dont le BASIC se sert
pour abandonner la ligne en cours de frappe ou arrêter un programme.
Toutes les autres touches vont au clavier du Proteus. "Clavier de TOLVEX..." dans le menu Aide
montre quelle touche du PC donne quelle touche du Proteus.
Deux modes de clavier, au choix dans les paramètres ou avec "Clavier par caractère" dans le menu
Fichier : avec les touches du Proteus, chaque touche du PC donne la touche du Proteus à sa place,
comme sur les touches françaises de la machine ; par caractère, chaque caractère que tape le
clavier du PC, quelle que soit sa disposition, donne la touche du Proteus qui le tape, les
minuscules en majuscules. Le premier démarrage prend les touches du Proteus sur un clavier
français et le mode par caractère sur tout autre. Les touches tapées plus vite que la machine ne
les lit attendent leur tour : aucune n'est perdue.

Le menu Fichier
\
Cassette... : le lecteur de cassette.
"Charger .k7" choisit un fichier de cassette. Son extension par défaut est k7, les autres
extensions sont acceptées, et un nom qui n'existe pas encore crée une cassette neuve et vide.
Les cassettes sont protégées en écriture par défaut : décochez la case Protection pour que le
Proteus puisse écrire sur la cassette. "Retirer .k7" retire la cassette. Une cassette modifiée
est réécrite dans son fichier une seconde après la dernière écriture du Proteus, et aussi quand
elle est retirée, quand une autre cassette est chargée, au démarrage à froid et à la fin de
TOLVEX.
La petite case entre les boutons est l'index de la cassette, en unités de 512 octets. |< va au
début de la cassette, << recule d'une unité, >> avance d'une unité, >| va à la fin.
La liste montre les fichiers enregistrés sur la cassette, chacun avec son index approximatif.
Simuler le clavier... : tape un texte dans le Proteus comme s'il était tapé sur son clavier, un
listing BASIC par exemple. Le texte vient du presse-papier ou d'un fichier texte choisi dans la
boîte de dialogue. La frappe s'arrête à la fin du texte, ou tout de suite avec le bouton
Abandonner. Les retours chariot sont tapés comme la touche Entrée et les sauts de ligne sont
ignorés. La simulation demande le BASIC 14K.
Enregistrer l'état... et Charger un état... : toute la machine dans un fichier (.tvs), pour
reprendre plus tard exactement où elle en était : processeur, mémoire, écran, touches en
attente, texte en cours de frappe, et le nom et la place de la cassette (pas la cassette
elle-même : si son fichier a disparu au chargement de l'état, le lecteur reste vide et une boîte
le dit). Un état est refusé, et la machine laissée telle quelle, quand le fichier est abîmé,
vient d'une autre version de TOLVEX ou a été fait avec d'autres ROM.
Enregistrement rapide et Chargement rapide : la même chose avec le fichier tolvex-quick1.tvs du
dossier du programme.
Fichiers récents : les huit dernières cassettes, fichiers texte et états ouverts ; celui qui
n'existe plus est retiré de la liste.
Copier l'écran... : enregistre l'écran dans un fichier bitmap (.bmp) choisi dans une boîte de
choix de fichier.
Enregistrer l'image de l'écran sous... : enregistre l'écran en image PNG, ou en bitmap quand le
nom se termine par .bmp.
Copier l'image de l'écran et Copier le texte de l'écran : mettent l'image de l'écran, ou ses
64 x 16 caractères en texte, dans le presse-papier. Les caractères graphiques deviennent les
caractères Unicode les plus proches.
Pause processeur : arrête le processeur jusqu'à ce qu'elle soit choisie de nouveau (ou jusqu'à
la touche Pause). La vraie machine n'a rien de tel. La barre d'état affiche alors "En pause" ;
sinon elle montre la vitesse atteinte, en part de la vitesse choisie.
Fichiers déposés sur la fenêtre : une cassette (.k7) va dans le lecteur, un état (.tvs) est
chargé, un fichier texte est tapé comme par "Simuler le clavier...". Un texte glissé depuis un
autre programme est tapé aussi.
Initialisation prog. : la même chose que le bouton de panique du Proteus et Arrêt défil.
Démarrage à froid : comme éteindre et rallumer la machine. La mémoire est effacée et la RAM et
le BASIC choisis dans les paramètres prennent effet.
Quitter : termine TOLVEX. Les paramètres sont enregistrés dans le fichier tolvex.ini (voir Les
fichiers, à la fin).

Le menu Paramètres
\
La boîte des paramètres : la langue des menus et des boîtes de dialogue, la taille de la RAM
(16K ou 32K), la ROM BASIC (BASIC 8K avec son moniteur, ou BASIC 14K), la vitesse du processeur
en kHz (100 à 9999 ; "100%" donne les 1000 kHz de la vraie machine), l'arrêt sur une instruction
invalide, le curseur et le facteur de zoom de la fenêtre (largeur en pourcentage de 560 pixels,
hauteur en pourcentage de 432 pixels).
Affichage : l'écran garde sa forme dans toute fenêtre, avec des bandes noires autour : pixels
carrés (560 x 432 à 100 %), le 4:3 du téléviseur auquel la machine était branchée, ou toute la
fenêtre, étiré. "Agrandissement entier" ne le montre qu'à 1, 2, 3... fois sa taille, pour que
chaque pixel du Proteus fasse autant de pixels du PC.
Fins de ligne de l'imprimante : un retour chariot, comme le Proteus l'envoie, ou un saut de
ligne, comme les fichiers texte de ce système terminent leurs lignes.
Ces derniers choix, et celui du clavier, sont gardés dans le fichier tolvex-options.ini à côté
de tolvex.ini.
Appliquer prend les valeurs tout de suite et garde la boîte ouverte ; OK les prend et ferme la
boîte ; Annuler ne change rien. Un changement de RAM ou de BASIC demande un démarrage à froid,
que la boîte vous fait confirmer.

Le menu Mise au point
\
La mise au point est destinée aux spécialistes. Elle arrête le processeur, montre et modifie
ses registres, désassemble le code à l'adresse de PC, exécute le programme jusqu'à ce qu'une
adresse d'arrêt soit atteinte, lue ou écrite, avance pas à pas ou par-dessus un sous-programme,
montre les ports d'entrée/sortie, désassemble, affiche et modifie la mémoire, et charge des
fichiers binaires en mémoire.
Les listes (désassemblage et affichage de la mémoire) peuvent être sélectionnées ; un double
clic copie les lignes sélectionnées dans le presse-papier.
Les listes montrent les noms du micrologiciel ouvert pour ses adresses (KEY_WAIT:,
JSR CHECK_ESCAPE), et chaque case d'adresse accepte un nom aussi bien que des chiffres
hexadécimaux. "Charger des symboles..." ajoute les noms d'un fichier à vous : des lignes
NOM = $ADRESSE, ou la table des symboles d'un listing de crasm ; les lignes illisibles sont
données avec leur numéro. Points d'arrêt : une liste d'adresses où l'exécution s'arrête, quoi
que dise la case Exec, chacune active ou non ; la liste est gardée pour toute la session.
"Trace dans un fichier" écrit une ligne par instruction exécutée par la mise au point (le
nombre de cycles, l'instruction, les registres après elle) jusqu'à ce qu'elle soit décochée.
"Exporter le désassemblage..." et "Enregistrer la mémoire..." écrivent la plage De ... à en
texte ou en octets.

Le menu Aide
\
A propos de TOLVEX... : la version (la date de fabrication et la version publiée), les auteurs,
où trouver la documentation, et la licence.
Aide de TOLVEX... : cette aide.
Clavier de TOLVEX... : l'aide du clavier, qui montre quelle touche du PC donne quelle touche du
Proteus.

Emulation de l'imprimante
\
L'imprimante est le fichier tolvex-printer.txt du dossier du programme. Chaque octet envoyé à
l'imprimante est ajouté à la fin du fichier. Le fichier est créé s'il manque, et TOLVEX ne
l'efface ni ne le vide jamais.
Les PRINT et LIST du BASIC vont à l'imprimante avec le préfixe #3, (écran et imprimante) ou #2,
(imprimante seule), par exemple PRINT #3,"BONJOUR" ou LIST #2, ; le séparateur après le numéro
est obligatoire. Après #2, l'écran et le clavier restent coupés jusqu'au bouton de panique
(Arrêt défil).
Les lignes du fichier se terminent par un retour chariot seul, comme le Proteus les envoie,
sauf si les paramètres demandent des sauts de ligne.

Les fichiers
\
Une copie de TOLVEX qui peut écrire dans le dossier où elle se trouve, lancée d'un dossier où
elle peut écrire (une copie décompressée et lancée là où elle est), garde ses fichiers dans le
dossier d'où elle est lancée : c'est alors le dossier du programme, et les paramètres
(tolvex.ini, tolvex-options.ini), la sortie de l'imprimante, l'état rapide et les copies d'écran
y vont tous.
Une copie installée, ou lancée par tolvex --user-folders, les garde dans les dossiers de
l'utilisateur, dans un dossier propre à TOLVEX en chacun (tolvex --help le nomme) : les
paramètres dans ~/.config (ou $XDG_CONFIG_HOME), la sortie de l'imprimante et l'état rapide dans
~/.local/share (ou $XDG_DATA_HOME), qui est alors le dossier du programme, et les copies d'écran
dans le dossier Images. Les paramètres qu'une version antérieure a laissés dans le dossier d'où
TOLVEX est lancé sont lus tant que la copie n'a pas les siens, et restent où ils sont.
Un fichier nommé sur la ligne de commande, comme dans tolvex partie.k7, s'ouvre comme un fichier
déposé sur la fenêtre.

)help";

} // namespace

// The view points at a literal that lives as long as the program, so a caller may keep it without
// copying the text.
std::string_view general_help_text(Language language) {
    // Only English is tested for, so every other value of Language gets the French text; a further
    // language needs its own branch here as well as its own text.
    return language == Language::English ? english_help : french_help;
}

} // namespace tolvex
